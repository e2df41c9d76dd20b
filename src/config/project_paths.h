// Where the project's files lie: the rules that join stored, project-relative paths to the
// project folder.
#pragma once

#include <string>
#include <string_view>

// True for a path that begins at a root ("\usr\include\string.h", "/usr/include/string.h"): it
// names the same file from every folder of its drive, so no project folder goes in front.
bool IsRootedPath(std::string_view path);

// A stored path joined to a base folder: empty for an empty base; a path with ":" or a rooted one
// unchanged; one with "..\" appended as it stands; one with ".\" appended from after its first
// ".\"; anything else appended.
std::string JoinProjectPath(std::string_view base, std::string_view path);

// The absolute form of a project-relative path: empty when the project file path is empty or has
// no "\"; the path itself when it holds ":"; for a rooted path the full path of it on the project
// file's drive; otherwise the full path of project folder + "\" + path (empty when that does not
// fit the system's path limit).
std::string AbsoluteProjectPath(std::string_view projectFile, std::string_view path);
