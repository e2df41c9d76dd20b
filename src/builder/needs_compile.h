// The up-to-date check of one source.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "builder/build_context.h"
#include "builder/compile_command.h"
#include "config/header_map.h"

// 1 when the file's object is missing or older than the source or a recorded prerequisite, or a
// recorded prerequisite is missing; equal times count as up to date. Makes the project folder the
// current folder.
int NeedsCompile(BuildContext& context, const ProjectElement* file);

// The folders that every check of one build reads, found once for all of its sources.
struct CheckFolders {
    std::string project;  // the project folder
    std::string objects;  // the object folder
};
CheckFolders CheckFoldersOf(const BuildPaths& paths);

// The prerequisites recorded for the source whose "RelativePath" is relative; null when none are.
// Good until the next compile records them anew.
const HeaderSet* RecordedPrerequisites(const BuildContext& context, std::string_view relative);

// NeedsCompile with the folders known, and with the source's recorded prerequisites when they
// were looked up already (RecordedPrerequisites).
int NeedsCompile(BuildContext& context, const ProjectElement* file, const CheckFolders& folders,
                 std::optional<const HeaderSet*> recorded = std::nullopt);

// 1 when the command line that would compile the file now (with the section named sectionName,
// without a compiler launcher) did not make its object: the command log has no record of the
// object, or its record names another command line or an earlier state of the object. shared:
// as CompileCommandFor takes it, for a walk over the build's sources; recorded: as NeedsCompile
// takes it.
int CompileCommandChanged(BuildContext& context, const char* sectionName,
                          const ProjectElement* file, const CheckFolders& folders,
                          SharedCompileOptions* shared = nullptr,
                          std::optional<const HeaderSet*> recorded = std::nullopt);
// Records that the file's object was made by that command line: after its compile succeeded.
void RecordCompileCommand(BuildContext& context, const char* sectionName,
                          const ProjectElement* file);
