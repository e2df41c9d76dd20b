// The compile database that language servers read (compile_commands.json): for every source the
// build compiles, the folder the tool runs in, the source, the tool's arguments and the object.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"
#include "builder/compile_command.h"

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

// The database's file name, in the configuration's output folder.
inline constexpr const char* kCompileDatabaseName = "compile_commands.json";

// An entry for every command, in their order: the command line split as the tools' command lines
// are split, its paths in the spelling the machine's tools read.
std::vector<CompileDatabaseEntry> CompileDatabaseOf(const std::vector<CompileCommand>& commands);

// Writes the database of the commands into the configuration's output folder: the new file replaces
// the old one whole, and a file whose contents would not change is left as it is, so that editors
// do not reload it for nothing. Empty on success, else the line that says why it was not written.
std::string WriteCompileDatabase(BuildContext& context,
                                 const std::vector<CompileCommand>& commands);
