// The toolchains that the host's toolchain store knows: --toolchain NAME must name one of them,
// as the plug-in looks a project's toolchain up by that name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The names in a store's record text: records separated by "*", fields by "|", the name the first
// field. Empty names are left out.
std::vector<std::string> ToolchainNamesIn(std::string_view records);

// The names of the toolchains in the store library at storePath (host form), asked as the plug-in
// asks for its toolchain; none with a message in error when the store cannot be used.
std::optional<std::vector<std::string>> ToolchainNames(const std::string& storePath,
                                                       std::string& error);

// True when the store at storePath knows a toolchain of that name (compared exactly, as the
// plug-in compares it); false with a message in error that names the known ones.
bool CheckToolchainName(const std::string& storePath, const std::string& name, std::string& error);
