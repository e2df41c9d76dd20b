// A host for the plug-in's entries inside the test process: a real project tree, the host
// services the plug-in calls, and a temporary project folder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/project_element.h"
#include "interface/plugin_interface.h"
#include "support/test_files.h"

class FakeHost {
public:
    // Fills the host slots of table and creates a project "demo.prj" in a new temporary folder.
    explicit FakeHost(PluginInterface* table);
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    ProjectElement* AddConfiguration(const char* name);
    ProjectElement* AddFile(const char* relativePath, ProjectElement* group = nullptr);
    ProjectElement* AddGroup(const char* name, ProjectElement* parent = nullptr);
    // A child with a "Name", as the IDE keeps one per configuration below each file.
    ProjectElement* AddNamedChild(ProjectElement* parent, const char* name);

    // Host information naming folder as the host folder; toolchain block present.
    HostInfo Info();

    std::string folder;       // the project folder, host form
    std::string hostFolder;   // ends in "\"
    std::string projectFile;  // folder + "\demo.prj"
    ProjectElement* root;
    ProjectElement* configurations;
    ProjectElement* filesElement;
    std::vector<std::string> output;  // texts passed to OutputText
    int updates = 0;                  // calls of UpdateElement
    int selfUpdates = 0;  // of them, calls with an element other than a file as its own copy
    // The "RelativePath" of each file element handed over as its own copy, in order, and what
    // is called then.
    std::vector<std::string> announcedFiles;
    std::function<void(ProjectElement*)> onAnnouncedFile;
    std::vector<std::string> devicesSelected;  // DeviceSelected's devices, "-" for none

    static FakeHost* current;

private:
    PluginInterface* table_;
    std::array<std::uint8_t, kToolchainBlockSize> toolchainBlock_{};
};

// The names of an element's children, in order.
std::vector<std::string> ChildNames(const ProjectElement* element);
// The "Name" attributes of an element's children, in order ("-" for children without one).
std::vector<std::string> ChildNameAttributes(const ProjectElement* element);
