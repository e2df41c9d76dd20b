// A toolchain description of the host's toolchain store.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The key under which the plug-in asks the store for its toolchain records.
inline constexpr const char* kToolchainStoreKey = "Vexagcc";

struct ToolchainRecord {
    std::string name;  // compared with the project's toolchain name
    std::string field1;
    std::string field2;
    std::string includeFolders;  // "?"-separated extra header folders
    std::string binFolders;      // "?"-separated folders that may hold the tools
    std::string field5;
};

// Cuts text at every separator. Pieces before a separator are kept, empty ones included; the
// piece after the last separator only when it is not empty.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);

// The record named name from the store library at storePath, asked for category; the first
// record when none has that name; a record naming the host's own toolchain folder when the store
// holds none; an empty record when the store cannot be used.
ToolchainRecord ReadToolchainRecord(const std::string& name, const std::string& storePath,
                                    const std::string& category);

// The record text that the store library at storePath gives for category, asked as
// ReadToolchainRecord asks ("" when it gives none); none, with a message naming the store in
// error, when the store cannot be loaded or has no table to read it with.
std::optional<std::string> ReadToolchainStoreText(const std::string& storePath,
                                                  const std::string& category, std::string& error);
