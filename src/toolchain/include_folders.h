// The include folders of the active configuration that exist on the disk, as the host enumerates
// them (slot 21): the C and assembler sections' "Inc", then the toolchain's own folders.
#pragma once

#include <string>
#include <vector>

#include "config/build_config.h"

// Full paths, in that order; none without a current configuration or without both sections.
std::vector<std::string> ExistingIncludeFolders(const BuildConfig& model,
                                                const std::string& toolchainName);
