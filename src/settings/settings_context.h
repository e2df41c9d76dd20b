// What the settings sheet and its pages work with: the model, the host services and the disk,
// and for the hardware debugging panel the registered target drivers and the host's record.
#pragma once

#include "config/build_config.h"
#include "config/host_services.h"
#include "platform/file_system.h"

class TargetDriverRegistry;
struct HostInfo;

struct SettingsContext {
    BuildConfig& model;
    HostServices& host;
    platform::FileSystem& disk;
    // The target drivers registered on the machine; null: none can be listed or added.
    TargetDriverRegistry* drivers = nullptr;
    // The host's record as Init received it, with the current device; null when there is none.
    const HostInfo* hostInfo = nullptr;
};
