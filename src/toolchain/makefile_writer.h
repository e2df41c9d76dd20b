// The generated Makefile: the project folder's "Makefile" for a configuration, with the same
// options as the plug-in's own build.
#pragma once

#include <string>

#include "config/build_config.h"
#include "platform/file_system.h"
#include "platform/result.h"
#include "toolchain/makefile_options.h"

// Writes the Makefile for the configuration into file, by default the project folder's "Makefile".
// Nothing is written without a project folder, when the file cannot be written, when a name cannot
// stand in its commands (makefile_names.h), or when the pattern rules would build a source with
// the wrong tool (makefile_sources.h). The error is then one line for the output window: the
// refusal, or "cannot write Makefile: " and the system's reason.
platform::Result<void> WriteMakefile(const BuildConfig& model, platform::FileSystem& disk,
                                     const ProjectElement* configuration,
                                     MakefileForm form = MakefileForm::Host,
                                     const std::string& file = {});
