// The services that the host offers the plug-in through its slots of the interface table. They
// are plain functions; the document they work on is reached through the one HostState that
// lodestar registers while the plug-in is loaded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/project_element.h"
#include "gcc_diagnostics.h"
#include "interface/plugin_interface.h"

struct HostState {
    ProjectElement* root = nullptr;
    bool changed = false;  // the document differs from the project file
    // The sources' prerequisites differ from the dependency log's (dependency_store.h).
    bool dependenciesChanged = false;
    int commandsRun = 0;  // calls of RunCommand: the tools a build started
    // The errors of the last result line that the plug-in printed (result_line.h), if any.
    std::optional<int> resultErrors;
    // Called when the plug-in hands an element over as its own copy (UpdateElement with the same
    // element twice): it announces that something about the element changed that its attributes
    // do not hold, as a compile that learnt its source's prerequisites does.
    std::function<void(ProjectElement&)> announced;
    int announcements = 0;  // how many elements were announced so: the compiles that ended
    // Set: the build output's diagnostics are printed as GCC prints them (gcc_diagnostics.h).
    std::optional<DiagnosticsForm> gccDiagnostics;
};

// Registers the state that the services work on (null: none; the services then do nothing).
void SetHostState(HostState* state);
HostState* CurrentHostState();
// Notes that the document changed, so that it is saved at the end of the command.
void MarkDocumentChanged();
// Notes that only the sources' prerequisites changed: the dependency log takes them, and the
// project file stays as it is.
void MarkDependenciesChanged();

// Slot 13: element keeps its identity and children and takes the copy's attributes, in order.
// An element that is its own copy is announced (HostState::announced) and keeps what it has.
int HostUpdateElement(ProjectElement* element, ProjectElement* copy);
// Slot 14: the first child of that name, created empty when missing.
ProjectElement* HostGetChildElement(ProjectElement* parent, const char* name, int zero);
// Slot 15: unlinks child from parent and deletes it.
int HostRemoveChildElement(ProjectElement* parent, ProjectElement* child);
// Slot 16: runs a command line to its end with its output in buffer (run_command.cpp).
// How many commands RunCommand has run in this process, and the count's step.
int CommandsRun();
void CountCommandRun();
int HostRunCommand(const char* commandLine, const char* folder, char* buffer, int size,
                   int* exitCode);
// Slot 17: the build output: written to standard output unchanged; a result line's errors are
// noted in the state.
int HostOutputText(const char* text, int zero);
// Slot 18: the start of a build's output.
int HostBeginOutput();
// Slot 23: remembers the chosen device's name in the project root.
int HostDeviceSelected(const DeviceRecord* device);

// Fills the host's slots 13 to 18 and 23; the others stay as they are.
void FillHostSlots(PluginInterface& table);

// The user's command form of slot 16: a command line that is one quoted element holding blanks
// ("\"echo one\"") is a command text for the command interpreter. Gives that text, or none.
bool IsInterpreterCommand(std::string_view commandLine, std::string& command);
