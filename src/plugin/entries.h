// The plug-in's entry points, as GetInterface puts them into the table.
#pragma once

#include <cstdint>

#include "interface/plugin_interface.h"

int Init(HostInfo* info);
void ElementCreated(ProjectElement* element);
void OpenProject(ProjectElement* root, const char* activeConfiguration);
void StopBuild();
std::uintptr_t ElementNotify(int op, void* arg);
int NextDependency(const char* sourcePath, char* buffer, int size, int restart);
int NextIncludeFolder(char* buffer, int size, int restart);

int ShowSettings(ProjectElement* element);
int BuildProject(int rebuild);
int CompileFile(ProjectElement* file);
void RemoveOutputs();
int GetDebugParameters(void* record);

// The entries of the debugger's interface block.
void SetDriverPath(const char* path);
void SetAppPath(const char* path);
void SetServerOptions(const char* options);

// Fills the plug-in's slots of the table (the host's stay as they are) and returns it.
PluginInterface* FillInterface();
