// The plug-in's application object and the few process-wide values beside it. Nothing else of
// the plug-in outlives an entry call.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "config/header_map.h"
#include "config/build_config.h"
#include "interface/plugin_interface.h"

class CVexaGccSettingApp {
public:
    CVexaGccSettingApp();
    CVexaGccSettingApp(const CVexaGccSettingApp&) = delete;
    CVexaGccSettingApp& operator=(const CVexaGccSettingApp&) = delete;

    HeaderMap headerMap;
    PluginInterface table{};
    BuildConfig config;
};

// The one application object, alive from library load to unload.
CVexaGccSettingApp& TheApp();

// The copy of the host's record that Init received.
extern HostInfo g_hostInfo;
// 1 until OpenProject has scanned the project after an Init.
extern std::int32_t g_firstOpen;
// Set by StopBuild, possibly from another thread; the build reads it between files.
extern std::atomic<unsigned char> g_bStopBuild;

// Where NextDependency stands: the source of the last restart and the index of the next path.
struct DependencyCursor {
    std::string source;
    std::size_t index = 0;
    bool active = false;
};
extern DependencyCursor g_dependencyCursor;

// The include folders that the last restart of NextIncludeFolder collected, and the next one.
struct IncludeFolderCursor {
    std::vector<std::string> folders;
    std::size_t index = 0;
};
extern IncludeFolderCursor g_includeFolderCursor;
