#include "config/build_config.h"

#include <algorithm>
#include <cstring>

#include "config/project_paths.h"
#include "config/file_setup.h"
#include "platform/platform.h"

namespace {

bool HasName(const ProjectElement* element, const char* name) {
    return element->name.Equals(name);
}

bool IsNameless(const ProjectElement* element) {
    return element->name.c_str()[0] == '\0';
}

void ScanGroup(const ProjectElement* group, ElementList& files) {
    for (ProjectElement* child = group->firstChild; child != nullptr; child = child->nextSibling) {
        if (IsNameless(child)) {
            continue;
        }
        if (HasName(child, "File")) {
            int type = 0;
            child->GetAttributeInt("FileType", &type);
            if (IsBuildInputType(type)) {
                AddUnique(files, child);
            }
        } else if (HasName(child, "Filter")) {
            ScanGroup(child, files);
        }
    }
}

}  // namespace

void AddUnique(ElementList& list, ProjectElement* element) {
    if (std::find(list.begin(), list.end(), element) == list.end()) {
        list.push_back(element);
    }
}

void RemoveFirst(ElementList& list, const ProjectElement* element) {
    auto found = std::find(list.begin(), list.end(), element);
    if (found != list.end()) {
        list.erase(found);
    }
}

BuildConfig::BuildConfig(PluginInterface* table) : table(table) {
    // The option block before any host has given one: 1, -1, 1, 1, 1, 0, then zeros.
    const std::int32_t initial[] = {1, -1, 1, 1, 1, 0};
    std::memcpy(optionBlock.data(), initial, sizeof initial);
}

void BuildConfig::ScanConfigurations(const ProjectElement* root) {
    if (root == nullptr) {
        return;
    }
    const ProjectElement* list = root->FindChild("Configurations");
    if (list == nullptr) {
        return;
    }
    for (ProjectElement* child = list->firstChild; child != nullptr; child = child->nextSibling) {
        AddUnique(configurations, child);
    }
}

void BuildConfig::ScanFiles(const ProjectElement* root) {
    if (root == nullptr) {
        return;
    }
    if (const ProjectElement* group = root->FindChild("Files")) {
        ScanGroup(group, files);
    }
}

void BuildConfig::RemoveFilesBelow(const ProjectElement* group) {
    if (group == nullptr) {
        return;
    }
    for (ProjectElement* child = group->firstChild; child != nullptr; child = child->nextSibling) {
        if (HasName(child, "File")) {
            RemoveFirst(files, child);
        } else if (HasName(child, "Filter")) {
            RemoveFilesBelow(child);
        }
    }
}

ProjectElement* BuildConfig::GetCurrentConfiguration() const {
    for (ProjectElement* entry : configurations) {
        if (entry == nullptr) {
            return nullptr;
        }
        const char* name = entry->GetAttribute("Name");
        if (name == nullptr) {
            return nullptr;
        }
        if (activeConfiguration == name) {
            return entry;
        }
    }
    return configurations.empty() ? nullptr : configurations.back();
}

std::string BuildConfig::GetProjectFolder() const {
    return ProjectFolderOf(projectFile);
}

ProjectElement* BuildConfig::FindChildByName(const ProjectElement* parent, const char* name) {
    if (parent == nullptr || name == nullptr) {
        return nullptr;
    }
    for (ProjectElement* child = parent->firstChild; child != nullptr; child = child->nextSibling) {
        const char* childName = child->GetAttribute("Name");
        if (childName != nullptr && std::strcmp(childName, name) == 0) {
            return child;
        }
    }
    return nullptr;
}

void BuildConfig::SeedHeaderMap(const ProjectElement* group, HeaderMap& headers) const {
    if (group == nullptr) {
        return;
    }
    for (ProjectElement* child = group->firstChild; child != nullptr; child = child->nextSibling) {
        if (IsNameless(child)) {
            continue;
        }
        if (HasName(child, "Filter")) {
            SeedHeaderMap(child, headers);
            continue;
        }
        if (!HasName(child, "File")) {
            continue;
        }
        int type = 0;
        child->GetAttributeInt("FileType", &type);
        if (!IsSourceType(type)) {
            continue;
        }
        const char* relative = child->GetAttribute("RelativePath");
        std::string key = AbsoluteProjectPath(projectFile, relative != nullptr ? relative : "");
        HeaderSet prerequisites;
        for (ProjectElement* dep = child->firstChild; dep != nullptr; dep = dep->nextSibling) {
            const char* path = dep->GetAttribute("RelativePath");
            if (path != nullptr && *path != '\0') {
                prerequisites.insert(path);
            }
        }
        if (!prerequisites.empty()) {
            headers.emplace(std::move(key), std::move(prerequisites));
        }
    }
}

ProjectElement* BuildConfig::GetChildElement(ProjectElement* parent, const char* name) const {
    if (parent == nullptr || table == nullptr || table->GetChildElement == nullptr) {
        return nullptr;
    }
    return table->GetChildElement(parent, name, 0);
}

void BuildConfig::RemoveChildElement(ProjectElement* parent, ProjectElement* child) const {
    if (parent != nullptr && child != nullptr && table != nullptr &&
        table->RemoveChildElement != nullptr) {
        table->RemoveChildElement(parent, child);
    }
}

bool BuildConfig::RunCommand(const std::string& commandLine, const char* folder, char* buffer,
                             int size, int& exitCode) const {
    exitCode = 0;
    if (table == nullptr || table->RunCommand == nullptr) {
        exitCode = -1;
        return false;
    }
    return table->RunCommand(commandLine.c_str(), folder, buffer, size, &exitCode) != 0;
}

void BuildConfig::OutputText(const std::string& text) const {
    if (table != nullptr && table->OutputText != nullptr) {
        table->OutputText(text.c_str(), 0);
    }
}

void BuildConfig::BeginOutput() const {
    if (table != nullptr && table->BeginOutput != nullptr) {
        table->BeginOutput();
    }
}

void BuildConfig::ShowMessage(const std::string& text) const {
    platform::ShowMessageBox(hostWindow, text, kMessageCaption, platform::kMbOk);
}
