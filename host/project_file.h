// Reading and saving the project file.
#pragma once

#include <cstdint>
#include <string>

#include "document/project_element.h"

// The largest project file that lodestar reads: 256 MB. A larger one, or anything that is no
// regular file (a folder, /dev/zero, a pipe), is refused before it is read.
inline constexpr std::uint64_t kMaxProjectFileSize = 256ull * 1024 * 1024;

// The tree of the project file at path (host form), or null with a one-line message in error
// that names the file as shown (the path the user gave), the line and what is wrong.
ProjectElement* LoadProjectFile(const std::string& path, const std::string& shown,
                                std::string& error, std::uint64_t maxSize = kMaxProjectFileSize);

// Writes the tree to path through a new file that replaces the old one, as
// platform::ReplaceFileAtomically does, so that a failed save leaves the old file as it was.
// The sources' prerequisites stay out (they go into the dependency log), unless
// withPrerequisites keeps them in, in the form that projects held before the log, which the next
// open reads and the next save moves into the log. False with the system's reason in why.
bool SaveProjectFile(const std::string& path, const ProjectElement& root, std::string& why,
                     bool withPrerequisites = false);
