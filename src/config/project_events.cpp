/*
 * Keeps the model, the project tree and the folders on disk in step when project elements are
 * added, opened, removed or renamed. A configuration also has a child of its name under project
 * files, and "OldName" holds the name by which those children are found. Changes to the tree go
 * through the host, while the model's lists are edited directly. Removal and renaming both gather
 * the project's files first and then treat each file's child.
 */
#include "config/project_events.h"

#include <cstring>
#include <string>

#include "config/attribute_values.h"
#include "config/file_setup.h"
#include "config/file_walk.h"
#include "config/output_names.h"
#include "config/project_paths.h"
#include "config/section_writers.h"
#include "config/settings_keys.h"

namespace {

// The folder of a configuration below the project folder; nothing without a project folder, so
// that no folder lands at the root of a drive.
void MakeConfigurationFolder(const BuildConfig& model, platform::FileSystem& disk,
                             const char* name) {
    std::string projectFolder = model.GetProjectFolder();
    if (projectFolder.empty() || name == nullptr || *name == '\0') {
        return;
    }
    disk.MakeFolder(projectFolder + "\\" + name);
}

void CreateConfiguration(HostServices& host, BuildConfig& model, platform::FileSystem& disk,
                         ProjectElement* configuration) {
    AddUnique(model.configurations, configuration);
    WriteTargetDefaults(host, model, configuration);
    for (const char* section : {element::kOutput, element::kUser, element::kC, element::kAssembler,
                                element::kLinker, element::kDebug}) {
        // The host creates a section that is missing, so the defaults have an element to go to.
        WriteSectionDefaults(host, model, section, host.GetChildElement(configuration, section));
    }
    MakeConfigurationFolder(model, disk, configuration->GetAttribute(key::kName));
}

// Every "File" element of the configuration's project, whatever its type: headers and text
// files carry children per configuration too. Without a reachable project tree, the listed files.
ElementList FilesOfProject(const BuildConfig& model, const ProjectElement* configuration) {
    // The expected path upwards is configuration, "Configurations", project root; a configuration
    // detached from it falls back to the list.
    const ProjectElement* list = configuration->parent;
    const ProjectElement* root = list != nullptr ? list->parent : nullptr;
    const ProjectElement* files = root != nullptr ? root->FindChild(element::kFiles) : nullptr;
    if (files == nullptr) {
        return model.files;
    }
    ElementList all;
    // The files are gathered before a caller changes anything, so no host call runs in the middle
    // of the tree walk.
    ForEachFile(files, [&](ProjectElement* file) { all.push_back(file); });
    return all;
}

}  // namespace

// Elements other than configurations and files need no setup and are passed by.
void SetUpNewElement(HostServices& host, BuildConfig& model, platform::FileSystem& disk,
                     ProjectElement* element) {
    if (element == nullptr) {
        return;
    }
    if (element->name.Equals(element::kConfiguration)) {
        CreateConfiguration(host, model, disk, element);
    } else if (element->name.Equals(element::kFile)) {
        SetUpFile(host, model, element);
    }
}

void OpenActiveConfiguration(BuildConfig& model, platform::FileSystem& disk, HeaderMap& headers,
                             const ProjectElement* root, const char* activeName, bool scanLists) {
    if (scanLists) {
        model.ScanConfigurations(root);
        model.ScanFiles(root);
    }
    // This must precede GetCurrentConfiguration, which looks for this name. activeName must not be
    // null, as a std::string cannot be assigned from a null pointer.
    model.activeConfiguration = activeName;

    const ProjectElement* configuration = model.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return;
    }
    // The folder takes the name of the configuration found, which may be the last listed one when
    // none has the active name.
    MakeConfigurationFolder(model, disk, configuration->GetAttribute(key::kName));
    if (const ProjectElement* output = configuration->FindChild(element::kOutput)) {
        // An "OutList" of "0,.\Debug" contributes ".\Debug".
        std::string joined = JoinProjectPath(model.GetProjectFolder(),
                                             TextAfterPrefix(AttributeText(output, key::kOutList)));
        if (!joined.empty()) {
            disk.MakeFolder(joined);
        }
    }
    // Only an empty map is seeded; prerequisites recorded earlier stay as they are.
    if (headers.empty() && configuration->parent != nullptr &&
        configuration->parent->parent != nullptr) {
        model.SeedHeaderMap(configuration->parent->parent->FindChild(element::kFiles), headers);
    }
}

// Must run while the element is still in the tree: its attributes, and for a configuration its
// parents, are read here.
void ForgetElement(HostServices& host, BuildConfig& model, ProjectElement* element) {
    if (element == nullptr) {
        return;
    }
    if (element->name.Equals(element::kConfiguration)) {
        RemoveFirst(model.configurations, element);
        // The files' children are looked up by "OldName", since "Name" may already hold a newer
        // name.
        const char* stored = element->GetAttribute(key::kOldName);
        if (stored == nullptr) {
            return;
        }
        // The name is copied: removing the children may change what the element holds.
        std::string oldName = stored;
        for (ProjectElement* file : FilesOfProject(model, element)) {
            // A file without such a child yields null, for which the host call does nothing.
            host.RemoveChildElement(file, BuildConfig::FindChildByName(file, oldName.c_str()));
        }
    } else if (element->name.Equals(element::kFile)) {
        RemoveFirst(model.files, element);
    } else if (element->name.Equals(element::kGroup)) {
        model.RemoveFilesBelow(element);
    }
}

// Expects the configuration's "Name" to be newName already, because that is how it is found. After
// a change from "Debug" to "Release", "OldName" still says "Debug": the files' children of that
// name become "Release", and "OldName" follows last.
void RenameConfiguration(HostServices& host, BuildConfig& model, platform::FileSystem& disk,
                         const char* newName) {
    if (newName == nullptr) {
        return;
    }
    ProjectElement* configuration = nullptr;
    for (ProjectElement* entry : model.configurations) {
        const char* name = entry != nullptr ? entry->GetAttribute(key::kName) : nullptr;
        // A null or nameless entry ahead of the match ends the whole operation, as it ends the
        // search in GetCurrentConfiguration.
        if (name == nullptr) {
            return;
        }
        if (std::strcmp(name, newName) == 0) {
            configuration = entry;
            break;
        }
    }
    if (configuration == nullptr) {
        return;
    }
    UpdateOutputNames(host, model, configuration->FindChild(element::kOutput), newName);

    const char* stored = configuration->GetAttribute(key::kOldName);
    if (stored != nullptr) {
        // Copied, so that the name stays valid through the host updates that follow.
        std::string oldName = stored;
        for (ProjectElement* file : FilesOfProject(model, configuration)) {
            ProjectElement* child = BuildConfig::FindChildByName(file, oldName.c_str());
            if (child == nullptr) {
                continue;
            }
            bool copied = ChangeThroughCopy(
                host, child, [&](ProjectElement& copy) { copy.SetAttribute(key::kName, newName); });
            // Leaving here keeps "OldName" unchanged, so another call still finds the children not
            // yet renamed; those already done no longer match and are skipped.
            if (!copied) {
                return;
            }
        }
    }
    // Written only after the children, whose lookup depends on the old value. It is also set when
    // there was no "OldName" before.
    if (!ChangeThroughCopy(host, configuration, [&](ProjectElement& copy) {
            copy.SetAttribute(key::kOldName, newName);
        })) {
        return;
    }
    MakeConfigurationFolder(model, disk, newName);
}
