// The plug-in's model of the project, set up from the document as the plug-in sets up its own and
// by the same code: for the commands that show what a build would run without building.
#pragma once

#include <string_view>

#include "commands.h"
#include "config/build_config.h"
#include "platform/file_system.h"

// Fills model from the project with its active configuration; false, said on standard error, when
// the toolchain cannot be used or the project has no active configuration. unmade: what the
// command cannot give then ("no command lines to show").
bool OpenProjectModel(const CommandContext& context, BuildConfig& model, platform::FileSystem& disk,
                      std::string_view unmade);
