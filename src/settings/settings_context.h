// What the settings sheet and its pages work with: the model, the host services and the disk,
// for the hardware debugging panel the registered target drivers and the host's record, and the
// session of the sheet.
#pragma once

#include <string>

#include "config/build_config.h"
#include "config/device_values.h"
#include "config/host_services.h"
#include "interface/plugin_interface.h"
#include "platform/file_system.h"
#include "settings/sheet_session.h"

class TargetDriverRegistry;
struct HostInfo;

struct SettingsContext {
    SettingsContext(BuildConfig& model, HostServices& host, platform::FileSystem& disk)
        : model(model), host(host), disk(disk) {}

    BuildConfig& model;
    HostServices& host;
    platform::FileSystem& disk;
    // The host's record as Init received it; the device page makes its current device the one
    // the user chose. Null when there is none.
    HostInfo* hostInfo = nullptr;
    // Where the chosen device's record is kept while the plug-in lives.
    HeldDeviceRecord* chosenDevice = nullptr;
    // The device catalogue's library; empty when there is none.
    std::string catalogueLibrary;
    // The target drivers registered on the machine; null: none can be listed or added.
    TargetDriverRegistry* drivers = nullptr;
    // The sheet that is open, or was last.
    SheetSession session;
};
