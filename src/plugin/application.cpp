#include "plugin/application.h"

HostInfo g_hostInfo{};
std::int32_t g_firstOpen = 1;
std::atomic<unsigned char> g_bStopBuild{0};
DependencyCursor g_dependencyCursor;
IncludeFolderCursor g_includeFolderCursor;

namespace {

CVexaGccSettingApp theApp;

}  // namespace

CVexaGccSettingApp::CVexaGccSettingApp() : config(&table) {
    config.headers = &headerMap;
    g_firstOpen = 1;
}

CVexaGccSettingApp& TheApp() {
    return theApp;
}
