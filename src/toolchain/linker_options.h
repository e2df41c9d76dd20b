// The linker's options: the text after the linker's path in the link command, the Makefile's
// LDFLAGS and the linker page's preview.
#pragma once

#include <string>

#include "config/build_config.h"

// The link command, or the Makefile, which names the map file "$(PROJECT).map" and leaves out
// "-o".
enum class LinkerOptionsForm { Command, Makefile };

// The option text, with " (*.obj)" where the objects go; empty when an element is missing.
std::string BuildLinkerOptions(const BuildConfig& model, const ProjectElement* configuration,
                               const ProjectElement* linker, const ProjectElement* output,
                               LinkerOptionsForm form = LinkerOptionsForm::Command);
