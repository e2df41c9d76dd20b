// The compile database that language servers read (compile_commands.json): for every source the
// build compiles, the folder the tool runs in, the source, the tool's arguments and the object.
#pragma once

#include <string>
#include <vector>

struct CompileDatabaseEntry {
    std::string directory;               // the folder the tool runs in
    std::string file;                    // the source, as the tool is given it
    std::vector<std::string> arguments;  // the program first
    std::string output;                  // the object
};

// The database as JSON: an array of objects with "directory", "file", "arguments" and "output",
// in UTF-8 (texts in the system code page are converted; bytes that are no UTF-8 become U+FFFD, so
// that the file stays valid).
std::string CompileDatabaseText(const std::vector<CompileDatabaseEntry>& commands);
