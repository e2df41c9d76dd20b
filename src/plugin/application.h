// The plug-in's application object: everything the plug-in keeps from one entry call to the next,
// alive from library load to unload. The entries take it and pass its parts on.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "builder/build_context.h"
#include "config/build_config.h"
#include "config/device_values.h"
#include "debug/debug_state.h"
#include "debug/target_driver_registry.h"
#include "interface/plugin_interface.h"
#include "platform/file_system.h"
#include "plugin/table_host_services.h"

// Where NextDependency stands: the source of the last restart and the index of the next path.
struct DependencyCursor {
    std::string source;
    std::size_t index = 0;
    bool active = false;
};

// The include folders that the last restart of NextIncludeFolder collected, and the next one.
struct IncludeFolderCursor {
    std::vector<std::string> folders;
    std::size_t index = 0;
};

class CVexaGccSettingApp {
public:
    CVexaGccSettingApp() = default;
    CVexaGccSettingApp(const CVexaGccSettingApp&) = delete;
    CVexaGccSettingApp& operator=(const CVexaGccSettingApp&) = delete;

    // The context of the build's entries.
    BuildContext Build() { return {config, host, disk, build}; }

    PluginInterface table{};
    // The copy of the host's record that Init received.
    HostInfo hostInfo{};
    // The device the user chose in the settings, which hostInfo's device points at from then on.
    HeldDeviceRecord chosenDevice;
    // 1 until OpenProject has scanned the project after an Init.
    int firstOpen = 1;
    BuildConfig config;
    BuildState build;
    DebugState debug;
    // The registered target drivers, opened when the host first takes the table.
    std::optional<TargetDriverRegistry> drivers;
    DependencyCursor dependencyCursor;
    IncludeFolderCursor includeFolderCursor;
    TableHostServices host{table, config};
    platform::RealFileSystem disk;
};

// The one application object.
CVexaGccSettingApp& TheApp();

// Set by StopBuild, possibly from another thread; the build reads it between files.
extern std::atomic<unsigned char> g_bStopBuild;
