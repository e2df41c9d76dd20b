// The C compiler's options: the text after the compiler's path in a compile command, in the
// Makefile's CFLAGS and in the C compiler page's preview.
#pragma once

#include <string>

#include "config/build_config.h"

// The options for a source or a configuration. section comes first; owner is the configuration
// at configuration level, else the source's own section; context is the configuration's
// "VEXA_Output" or the file or group element; objectName is the source's "Output", empty (or
// null) for the Makefile's form of the listing. Every fragment begins with a blank; empty for a
// missing section or current configuration.
std::string BuildCompilerOptions(const BuildConfig& model, const ProjectElement* section,
                                 const ProjectElement* owner, const ProjectElement* context,
                                 const char* objectName);
