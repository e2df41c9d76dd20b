// Paths between the absolute form the user picks and the project-relative form that the settings
// store (".\src\a.c"). The project folder is the project file path up to its last "\".
#pragma once

#include <string>
#include <string_view>

// A path inside the project folder as ".\" and the rest (the folder itself as ".\"); any other
// path, and every path when the project file path has no "\", stays as it is. Case-sensitive.
void MakeProjectRelative(std::string& path, std::string_view projectFile);

// The absolute form of a stored path: unchanged when it holds ":"; else below the project folder,
// after its first ".\" when it holds one; with "..\" resolved. Empty without a project folder.
std::string MakeProjectAbsolute(std::string_view path, std::string_view projectFile);

// The path relative to the project folder, with "..\" for each folder it lies above the path
// (with the project folder C:\p\q, C:\p\r\x gives ..\r\x). Folders are compared as whole names,
// case-sensitively; "/" counts as "\". A path on another drive stays as it is.
std::string MakeRelativePath(std::string_view path, std::string_view projectFile);
