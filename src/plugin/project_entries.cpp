// The entries through which the host tells the plug-in about its project: start-up, new
// elements, the opened project and its active configuration, and changes of the tree.
#include <cstring>
#include <string>

#include "config/project_paths.h"
#include "config/build_config.h"
#include "document/project_element.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

// The folder of a configuration below the project folder; nothing without a project folder, so
// that no folder lands at the root of a drive.
void MakeConfigurationFolder(const BuildConfig& config, const char* name) {
    std::string projectFolder = config.GetProjectFolder();
    if (projectFolder.empty() || name == nullptr || *name == '\0') {
        return;
    }
    platform::MakeFolder(projectFolder + "\\" + name);
}

void CreateConfiguration(BuildConfig& config, ProjectElement* configuration) {
    AddUnique(config.configurations, configuration);
    config.WriteTargetDefaults(configuration);
    for (const char* section : {"VEXA_Output", "VEXA_User", "VEXA_CParam", "VEXA_AsmParam",
                                "VEXA_Linker", "VEXA_Debug"}) {
        config.WriteSectionDefaults(section, config.GetChildElement(configuration, section));
    }
    MakeConfigurationFolder(config, configuration->GetAttribute("Name"));
}

void CollectFiles(ProjectElement* group, ElementList& files) {
    for (ProjectElement* child = group->firstChild; child != nullptr; child = child->nextSibling) {
        if (child->name.Equals("File")) {
            files.push_back(child);
        } else if (child->name.Equals("Filter")) {
            CollectFiles(child, files);
        }
    }
}

// Every "File" element of the configuration's project, whatever its type: headers and text
// files carry children per configuration too. Without a reachable project tree, the listed files.
ElementList FilesOfProject(const BuildConfig& config, const ProjectElement* configuration) {
    const ProjectElement* list = configuration->parent;
    ProjectElement* root = list != nullptr ? list->parent : nullptr;
    ProjectElement* files = root != nullptr ? root->FindChild("Files") : nullptr;
    if (files == nullptr) {
        return config.files;
    }
    ElementList all;
    CollectFiles(files, all);
    return all;
}

// Every file element's child that carries the configuration's old name.
void RemoveFileChildren(BuildConfig& config, const ProjectElement* configuration,
                        const char* oldName) {
    for (ProjectElement* file : FilesOfProject(config, configuration)) {
        config.RemoveChildElement(file, BuildConfig::FindChildByName(file, oldName));
    }
}

void ElementRemoved(BuildConfig& config, ProjectElement* element) {
    if (element == nullptr || element->name.c_str()[0] == '\0') {
        return;
    }
    if (element->name.Equals("Configuration")) {
        RemoveFirst(config.configurations, element);
        const char* oldName = element->GetAttribute("OldName");
        if (oldName != nullptr) {
            RemoveFileChildren(config, element, std::string(oldName).c_str());
        }
    } else if (element->name.Equals("File")) {
        RemoveFirst(config.files, element);
    } else if (element->name.Equals("Filter")) {
        config.RemoveFilesBelow(element);
    }
}

void ConfigurationRenamed(BuildConfig& config, const char* newName) {
    ProjectElement* configuration = nullptr;
    for (ProjectElement* entry : config.configurations) {
        const char* name = entry != nullptr ? entry->GetAttribute("Name") : nullptr;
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
    config.UpdateOutputNames(configuration->FindChild("VEXA_Output"), newName);

    const char* stored = configuration->GetAttribute("OldName");
    if (stored != nullptr) {
        std::string oldName = stored;
        for (ProjectElement* file : FilesOfProject(config, configuration)) {
            ProjectElement* child = BuildConfig::FindChildByName(file, oldName.c_str());
            if (child == nullptr) {
                continue;
            }
            bool copied = config.ChangeThroughCopy(
                child, [&](ProjectElement& copy) { copy.SetAttribute("Name", newName); });
            if (!copied) {
                return;
            }
        }
    }
    if (!config.ChangeThroughCopy(
            configuration, [&](ProjectElement& copy) { copy.SetAttribute("OldName", newName); })) {
        return;
    }
    MakeConfigurationFolder(config, newName);
}

}  // namespace

int Init(HostInfo* info) {
    if (info == nullptr) {
        return 0;
    }
    g_firstOpen = 1;
    g_hostInfo = *info;
    return TheApp().config.SetupToolchain(info);
}

void ElementCreated(ProjectElement* element) {
    if (element == nullptr || element->name.c_str()[0] == '\0') {
        return;
    }
    BuildConfig& config = TheApp().config;
    if (element->name.Equals("Configuration")) {
        CreateConfiguration(config, element);
    } else if (element->name.Equals("File")) {
        config.SetUpFile(element);
    }
}

void OpenProject(ProjectElement* root, const char* activeConfiguration) {
    if (root == nullptr || activeConfiguration == nullptr) {
        return;
    }
    CVexaGccSettingApp& app = TheApp();
    BuildConfig& config = app.config;
    if (g_firstOpen == 1) {
        g_firstOpen = 0;
        config.ScanConfigurations(root);
        config.ScanFiles(root);
    }
    config.activeConfiguration = activeConfiguration;

    ProjectElement* configuration = config.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return;
    }
    MakeConfigurationFolder(config, configuration->GetAttribute("Name"));
    if (const ProjectElement* output = configuration->FindChild("VEXA_Output")) {
        const char* list = output->GetAttribute("OutList");
        std::string folder = list != nullptr && std::strlen(list) >= 2 ? list + 2 : "";
        std::string joined = JoinProjectPath(config.GetProjectFolder(), folder);
        if (!joined.empty()) {
            platform::MakeFolder(joined);
        }
    }
    if (app.headerMap.empty() && configuration->parent != nullptr &&
        configuration->parent->parent != nullptr) {
        config.SeedHeaderMap(configuration->parent->parent->FindChild("Files"), app.headerMap);
    }
}

void StopBuild() {
    g_bStopBuild = 1;
}

std::uintptr_t ElementNotify(int op, void* arg) {
    BuildConfig& config = TheApp().config;
    switch (op) {
        case kNotifyElementName: {
            if (arg == nullptr) {
                return 0;
            }
            auto* element = static_cast<ProjectElement*>(arg);
            return reinterpret_cast<std::uintptr_t>(element->name.c_str());
        }
        case kNotifyElementRemoved:
            ElementRemoved(config, static_cast<ProjectElement*>(arg));
            return 0;
        case kNotifyActivated:
            if (arg != nullptr) {
                config.activeConfiguration = static_cast<const char*>(arg);
            }
            return 0;
        case kNotifyRenamed:
            if (arg != nullptr) {
                ConfigurationRenamed(config, static_cast<const char*>(arg));
            }
            return 0;
        default:
            return 0;
    }
}
