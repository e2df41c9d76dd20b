// Compiling one source: the step the project build runs for each file that needs it, and the
// compile of the one file the user picked (slot 6).
#pragma once

#include <optional>
#include <string>

#include "builder/build_context.h"
#include "builder/compile_command.h"

// Everything of a compile before its tool runs: the object folder is made, the progress line
// printed and the "BfC" commands run. The tool's command line, run through the compiler launcher
// that VEXA_COMPILER_LAUNCHER names, if any; a compile run so names its dependency file and the
// target in it. None when there is nothing to run (no section name, no file, no configuration in
// use).
std::optional<CompileCommand> PrepareCompile(BuildContext& context, const char* sectionName,
                                             const ProjectElement* file);

// Compiles or assembles one source into its object with the section named sectionName
// ("VEXA_CParam" or "VEXA_AsmParam"); the tool's output stays in buffer (size bytes). Returns the
// tool's exit code: 0 when it succeeded (or there was nothing to run), -1 when it could not run.
int CompileSourceFile(BuildContext& context, const char* sectionName, const ProjectElement* file,
                      char* buffer, int size);

// What follows the tool of a compile of file (RelativePath source) that ended with exitCode,
// before anything else: its dependency file is read; the host is told that the source's
// prerequisites are known, with UpdateElement of the file element as both element and copy, so
// that it can keep them before anything else happens; and when the tool succeeded, the command
// log records the command line together with those prerequisites (needs_compile.h). Whatever
// ends the build after the tool, the next build finds the object either with its prerequisites
// recorded or out of date.
void FinishCompile(BuildContext& context, const char* sectionName, ProjectElement* file,
                   const std::string& source, int exitCode);

// Compiles the file alone and prints its filtered output; 0 when it is refused (no toolchain, no
// source file), else 1.
int CompileSingleFile(BuildContext& context, ProjectElement* file);
