// Finding the toolchain: the model takes over the host's record, and the tools are looked for in
// the folders of the host's toolchain store, then in the host's own toolchain folder.
#pragma once

#include <string>

#include "config/build_config.h"
#include "interface/plugin_interface.h"

// Takes over the host's record, finds the tools and prepares their environment. 1 when the
// toolchain is usable.
int SetupToolchain(BuildConfig& model, const HostInfo* info);

// The toolchain's own header folders, each followed by "|".
std::string GetSystemIncludeFolders(const BuildConfig& model, const std::string& toolchainName);
