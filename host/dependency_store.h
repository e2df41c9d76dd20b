// Where lodestar keeps the prerequisites of a project's sources from one run to the next: in the
// dependency log beside the project file (dependency_log.h), not in the project file itself.
//
// At open the log's records become the "Dependency" children of each source's element, which is
// how the plug-in reads them when the project opens and how the commands show them; at a save
// those children go into the log and stay out of the project file. A project file of the earlier
// form, whose sources hold "Dependency" children, is read as it is; the log takes them over at
// the next save. A damaged log is never fatal: the records before the damage are kept, and every
// source that has no prerequisites then gets its modified flag, so that the next build compiles
// it and records them again.
#pragma once

#include <string>
#include <vector>

#include "dependency_log.h"
#include "document/project_element.h"

inline constexpr const char* kDependencyElement = "Dependency";

// The log of the project file at projectFile: beside the file that a link names, as the system
// follows it, as PROJECT.deps. The log itself is never reached through a link: one planted at its
// name is taken as a damaged log and replaced, and what it names stays as it is.
std::string DependencyLogPath(const std::string& projectFile);

// Whether a "File" element is a source (FileType 1, 2 or 3), whose prerequisites are recorded.
bool IsSourceFile(const ProjectElement& file);

// The paths that the file's "Dependency" children name, in their order.
std::vector<std::string> DependencyPaths(const ProjectElement& file);

// Replaces the file's "Dependency" children with one for each path.
void ReplaceDependencies(ProjectElement& file, const std::vector<std::string>& paths);

// Each source's "Dependency" children, by its stored path; sources without any are left out.
DependencyTable TreeDependencies(const ProjectElement& root);

struct DependencyStore {
    std::string path;   // the log file
    DependencyLog log;  // what the log file holds
    // The project file holds "Dependency" children, which the next save moves into the log.
    bool inProjectFile = false;
    // The log is to be written anew at the next save (damaged, or not there yet).
    bool rewrite = false;
};

// Reads the log of projectFile and gives each source of root the prerequisites it records,
// replacing children of the project file's earlier form. A log that is damaged gives a note for
// the user in note (empty otherwise), and the sources left without prerequisites their flag
// ("cModify", or "asModify" for assembler sources); changed tells whether any flag was set.
// Without attach the sources keep the children they have, for a command that only reads, has no
// use for the prerequisites and saves nothing: a sound log is only checked (the store then holds
// none of its records), and a damaged one is read as above, for the note and the flags.
DependencyStore OpenDependencies(ProjectElement& root, const std::string& projectFile,
                                 std::string& note, bool& changed, bool attach = true);

// Brings the log in step with root: appends the records of the sources whose prerequisites
// changed, or writes the log anew (atomically) when it is to be rewritten or has grown past twice
// the size of its live records. False with the system's reason in why; the log is then written
// anew at the next save.
bool SaveDependencies(DependencyStore& store, const ProjectElement& root, std::string& why);

// Records at once that source (its stored path) has the prerequisites paths, as a compile that
// just ended learnt them: one record appended to the log, or the log written anew from root
// (whose element of source holds them already) when it is to be rewritten. False with the reason
// in why, and the log is then to be rewritten.
bool RecordDependencies(DependencyStore& store, const ProjectElement& root,
                        const std::string& source, const std::vector<std::string>& paths,
                        std::string& why);
