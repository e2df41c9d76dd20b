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

// The options of the sources that have no settings section of their own: those of the
// configuration's section, the same for each of them unless they name the source's listing. A walk
// over many sources builds them once, as long as the configuration's elements stay as they are
// (no change of a setting while it lasts).
struct SharedCompileOptions {
    const ProjectElement* configuration = nullptr;
    const ProjectElement* section = nullptr;
    const ProjectElement* levels = nullptr;
    bool assembler = false;
    bool known = false;  // options are those of the elements above
    std::string options;
};

// The tool's command line for the file with the section named sectionName, without a compiler
// launcher: the same text the build runs, and nothing done on the disk or in the output window.
// None when there is nothing to run (no section name, no file, no configuration in use). With
// shared, the options of a source without a section of its own come from there when they are
// known, and are kept there otherwise.
std::optional<CompileCommand> CompileCommandFor(const BuildConfig& model, const BuildPaths& paths,
                                                const char* sectionName, const ProjectElement* file,
                                                SharedCompileOptions* shared = nullptr);

// The command of every source of the active configuration that the build compiles (included in
// the build, C or assembler), in the file list's order.
std::vector<CompileCommand> CompileCommandsOf(const BuildConfig& model, const BuildPaths& paths);
