// Paths between the command line, the project document and the plug-in. The command line gives
// the system's own paths; the document and the plug-in use the host form ("Z:\work\demo.prj").
#pragma once

#include <string>
#include <string_view>

// True for a host-form path with a drive ("C:...") or one that starts at a root ("\...").
bool IsAbsoluteHostPath(std::string_view hostPath);

// The full host-form path of a path from the command line, a relative one taken from
// startFolder (host form); empty when it does not fit the system's path limit.
std::string FullHostPath(const std::string& nativePath, const std::string& startFolder);

// The "RelativePath" that "file add" stores for a path from the command line: a relative path
// as given, with the host's separators; an absolute one below the project folder as ".\sub\file.c";
// any other absolute one as its full host path.
std::string StoredFilePath(const std::string& nativePath, const std::string& startFolder,
                           const std::string& projectFolder);

// The absolute host path of a stored "RelativePath": the path itself when it holds a drive
// (":"); a rooted one ("\src\a.c") on the project folder's drive; else the project folder, "\"
// and the path without a leading ".\".
std::string AbsoluteFilePath(const std::string& projectFolder, const std::string& stored);
