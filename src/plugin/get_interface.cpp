/*
 * Connects the plug-in's entry functions to the interface table inside the application object, and
 * the debugger's write-back functions to the block in its debug state. Reserved slots get stubs,
 * so a call through them does nothing. The slots are assigned one by one because clearing the
 * whole table would lose those the host has filled.
 */
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

int ReturnZero() {
    return 0;
}
void DoNothing() {}

}  // namespace

PluginInterface* FillInterface() {
    CVexaGccSettingApp& app = TheApp();
    PluginInterface& table = app.table;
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

    DebugInterfaceBlock& block = app.debug.block;
    block.setDriverPath = SetDriverPath;
    block.setAppPath = SetAppPath;
    block.setServerOptions = SetServerOptions;
    block.version = kDebugInterfaceVersion;
    return &table;
}
