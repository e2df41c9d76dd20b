// The assembler's options: the text after the assembler's path in an assemble command, in the
// Makefile's ASFLAGS and in the assembler page's preview.
#pragma once

#include <string>

#include "config/build_config.h"

// The options for a source or a configuration, with the arguments of BuildCompilerOptions; empty
// also without an owner.
std::string BuildAssemblerOptions(const BuildConfig& model, const ProjectElement* section,
                                  const ProjectElement* owner, const ProjectElement* context,
                                  const char* objectName);
