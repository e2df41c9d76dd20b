// The command that compiles one source, as the model gives it: what the build runs, the compile
// database lists and the command log records.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "builder/build_paths.h"
#include "config/build_config.h"

// A compile or assemble step up to its tool: what to run, where, and for which source.
struct CompileCommand {
    std::string commandLine;
    std::string folder;
    std::string source;  // the file's "RelativePath"
    std::string object;  // the object the tool writes, as its command line names it
};

// The tool's command line for the file with the section named sectionName, without a compiler
// launcher: the same text the build runs, and nothing done on the disk or in the output window.
// None when there is nothing to run (no section name, no file, no configuration in use).
std::optional<CompileCommand> CompileCommandFor(const BuildConfig& model, const BuildPaths& paths,
                                                const char* sectionName,
                                                const ProjectElement* file);

// The command of every source of the active configuration that the build compiles (included in
// the build, C or assembler), in the file list's order.
std::vector<CompileCommand> CompileCommandsOf(const BuildConfig& model, const BuildPaths& paths);
