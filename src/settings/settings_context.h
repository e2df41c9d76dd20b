// What the settings sheet and its pages work with: the model, the host's services and the disk.
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"
#include "platform/file_system.h"

struct SettingsContext {
    BuildConfig& model;
    HostServices& host;
    platform::FileSystem& disk;
};
