// The configuration model of the loaded project: what the host told the plug-in, where the tools
// are, the device, and the project's configuration and file elements, with the walks over the
// project tree that fill the lists. The elements belong to the host; the lists only point into
// its document, and the host announces removals through ElementNotify before the elements go.
//
// The model holds data. What is done with it lives with the subsystems: the section writers and
// region operations beside it in src/config, the option builders in src/toolchain, the build in
// src/builder, the debugger's record in src/debug.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/header_map.h"
#include "document/project_element.h"
#include "interface/plugin_interface.h"

using ElementList = std::vector<ProjectElement*>;

// The fields of the current device record that the model keeps.
struct DeviceCopy {
    std::string vendor;
    std::string name;
    std::uint32_t value = 0;
    std::vector<std::string> properties;
    std::uint16_t value16 = 0;
};

class BuildConfig {
public:
    BuildConfig();
    virtual ~BuildConfig() = default;
    BuildConfig(const BuildConfig&) = delete;
    BuildConfig& operator=(const BuildConfig&) = delete;

    // Appends every child of root's "Configurations" that the list does not hold yet.
    void ScanConfigurations(const ProjectElement* root);
    // Appends the build-relevant "File" elements below root's "Files", groups included.
    void ScanFiles(const ProjectElement* root);
    // Drops every "File" below a group, at any depth, from the file list.
    void RemoveFilesBelow(const ProjectElement* group);
    // The configuration whose "Name" is the active name; the last listed one when none matches;
    // null for an empty list or when an entry without a "Name" is met first.
    ProjectElement* GetCurrentConfiguration() const;
    // The project file path up to its last "\"; empty when it has none.
    std::string GetProjectFolder() const;
    // The first child whose "Name" attribute equals name byte for byte.
    static ProjectElement* FindChildByName(const ProjectElement* parent, const char* name);
    // Records, for every source below group, the "RelativePath" values of its children as its
    // prerequisites, unless the source has an entry already.
    void SeedHeaderMap(const ProjectElement* group, HeaderMap& headers) const;

    // What the host told the plug-in.
    std::string hostFolder;
    std::string projectFile;

    // The tools and the folder that holds them.
    std::string compilerPath;
    std::string assemblerPath;
    std::string linkerPath;
    std::string archiverPath;
    std::string toolchainFolder;

    DeviceCopy device;
    std::array<std::uint8_t, kOptionBlockSize> optionBlock{};
    double clock = 0.0;

    ElementList configurations;
    ElementList files;

    std::string mcuName;
    std::string projectName;
    std::string activeConfiguration;

    int toolchainPresent = 1;

    void* hostWindow = nullptr;
};

// Appends element unless the list holds it already.
void AddUnique(ElementList& list, ProjectElement* element);
// Removes the first occurrence of element; the order of the others stays.
void RemoveFirst(ElementList& list, const ProjectElement* element);
