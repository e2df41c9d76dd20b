// Files and folders for the tests: temporary folders, the staged installation and the build tree,
// all in host form.
#pragma once

#include <string>

// A new, empty temporary folder whose name starts with stem.
std::string MakeTempFolder(const std::string& stem);

// Removes a file, or a folder with everything in it.
void RemoveTree(const std::string& path);

// A path inside the staged installation of this build (<build>/stage).
std::string StagedPath(const std::string& relative);

// The file name of a library of ours: ".dll" on Windows, else the given Linux suffix.
std::string LibraryName(const std::string& stem, const std::string& linuxSuffix);

// A path of the build tree as CMake gives it to a test, in host form.
std::string BuildTreePath(std::string path);
