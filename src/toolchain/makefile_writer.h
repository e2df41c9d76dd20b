// The generated Makefile: the project folder's "Makefile" for a configuration, with the same
// options as the plug-in's own build.
#pragma once

#include <string>

#include "config/build_config.h"
#include "platform/file_system.h"

struct MakefileResult {
    bool written = false;
    // Why nothing was written, when a name cannot stand in the Makefile: one line for the output
    // window. Empty otherwise.
    std::string refusal;
};

// Writes the project folder's "Makefile" (lines end in CR LF) for the configuration. Nothing is
// written without a project folder, when the file cannot be written, or when a name cannot stand
// in its commands (makefile_names.h).
MakefileResult WriteMakefile(const BuildConfig& model, platform::FileSystem& disk,
                             const ProjectElement* configuration);
