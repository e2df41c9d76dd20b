// Where the current configuration's outputs go: the image's path, and the folder of objects,
// dependency files and the image.
#pragma once

#include <string>
#include <string_view>

#include "config/build_config.h"

// The folder and base name of the current configuration's image, as stored after the first comma
// of "OutName" (".\Debug\app"); ".\" + configuration + "\" + project without one.
std::string OutputPath(const BuildConfig& model);
// The output path joined to the project folder, cut after its last "\": where objects,
// dependency files and the image go.
std::string ObjectFolder(const BuildConfig& model);
// The same of a known output path.
std::string ObjectFolderOf(std::string_view projectFolder, std::string_view outputPath);
// Where a source's object lies, relative to the project folder: the output path's folder and the
// file's "Output" (".\Debug\main.o").
std::string ObjectPathOf(const BuildConfig& model, const ProjectElement* file);
// The same below the output path's folder (".\Debug\"), found once for many files.
std::string ObjectPathIn(std::string_view outputFolder, const ProjectElement* file);
// The output path's folder, with its final "\".
std::string OutputFolder(const BuildConfig& model);
