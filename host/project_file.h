// Reading and saving the project file.
#pragma once

#include <string>

#include "document/project_element.h"

// The tree of the project file at path (host form), or null with a one-line message in error
// that names the file as shown (the path the user gave), the line and what is wrong.
ProjectElement* LoadProjectFile(const std::string& path, const std::string& shown,
                                std::string& error);

// Writes the tree to path through a new file that replaces the old one, so that a failed save
// leaves the old file as it was. False when the file could not be written.
bool SaveProjectFile(const std::string& path, const ProjectElement& root);
