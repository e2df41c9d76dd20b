// The debugger's entries: the launch parameters (slot 10) and the three write-back entries of the
// interface block, which carry no context of their own and so reach the application object.
#include "debug/debug_parameters.h"
#include "debug/debug_write_back.h"
#include "plugin/application.h"
#include "plugin/entries.h"

int GetDebugParameters(void* record) {
    CVexaGccSettingApp& app = TheApp();
    return FillDebugParameters(app.config, app.host, app.debug, record);
}

void SetDriverPath(const char* path) {
    CVexaGccSettingApp& app = TheApp();
    WriteDriverPath(app.host, app.config, path);
}

void SetAppPath(const char* path) {
    CVexaGccSettingApp& app = TheApp();
    WriteAppPath(app.host, app.config, path);
}

void SetServerOptions(const char* options) {
    CVexaGccSettingApp& app = TheApp();
    WriteServerOptions(app.host, app.config, options);
}
