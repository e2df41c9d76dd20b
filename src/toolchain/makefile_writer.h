// The generated Makefile: the project folder's "Makefile" for a configuration, with the same
// options as the plug-in's own build.
#pragma once

#include "config/build_config.h"
#include "platform/file_system.h"

// Writes the project folder's "Makefile" (lines end in CR LF) for the configuration. Nothing is
// written without a project folder. False when nothing was written.
bool WriteMakefile(const BuildConfig& model, platform::FileSystem& disk,
                   const ProjectElement* configuration);
