#include "debug/debug_state.h"
#include "debug/debug_write_back.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

int ReturnZero() {
    return 0;
}
void DoNothing() {}

}  // namespace

PluginInterface* FillInterface() {
    PluginInterface& table = TheApp().table;
    table.Init = Init;
    table.ElementCreated = ElementCreated;
    table.OpenProject = OpenProject;
    table.ShowSettings = ShowSettings;
    table.Reserved4 = ReturnZero;
    table.BuildProject = BuildProject;
    table.CompileFile = CompileFile;
    table.StopBuild = StopBuild;
    table.RemoveOutputs = RemoveOutputs;
    table.ElementNotify = ElementNotify;
    table.GetDebugParameters = GetDebugParameters;
    table.Reserved11 = DoNothing;
    table.NextDependency = NextDependency;
    table.NextIncludeFolder = NextIncludeFolder;
    table.Reserved22 = ReturnZero;

    DebugInterfaceBlock& block = g_debugInterfaceBlock;
    block.setDriverPath = SetDriverPath;
    block.setAppPath = SetAppPath;
    block.setServerOptions = SetServerOptions;
    block.version = kDebugInterfaceVersion;
    return &table;
}
