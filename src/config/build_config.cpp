#include "config/build_config.h"
#include "config/attribute_values.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "config/file_types.h"
#include "config/file_walk.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"

namespace {

int FileTypeOfElement(const ProjectElement* file) {
    int type = 0;
    file->GetAttributeInt(key::kFileType, &type);
    return type;
}

}  // namespace

void AddUnique(ElementList& list, ProjectElement* element) {
    if (std::find(list.begin(), list.end(), element) == list.end()) {
        list.push_back(element);
    }
}

// Compares pointers, not contents; an element that is not listed changes nothing.
void RemoveFirst(ElementList& list, const ProjectElement* element) {
    auto found = std::find(list.begin(), list.end(), element);
    if (found != list.end()) {
        list.erase(found);
    }
}

BuildConfig::BuildConfig() {
    // The option block before any host has given one: 1, -1, 1, 1, 1, 0, then zeros.
    const std::int32_t initial[] = {1, -1, 1, 1, 1, 0};
    // Copies the six values, 24 bytes, over the start of the block and leaves the rest as it was.
    std::memcpy(optionBlock.data(), initial, sizeof initial);
}

void BuildConfig::ScanConfigurations(const ProjectElement* root) {
    if (root == nullptr) {
        return;
    }
    const ProjectElement* list = root->FindChild(element::kConfigurations);
    if (list == nullptr) {
        return;
    }
    for (ProjectElement* child = list->firstChild; child != nullptr; child = child->nextSibling) {
        // New entries go to the end, so a repeated scan keeps the existing order, on which
        // GetCurrentConfiguration's fallback depends.
        AddUnique(configurations, child);
    }
}

void BuildConfig::ScanFiles(const ProjectElement* root) {
    if (root == nullptr) {
        return;
    }
    // What the list holds already, so that a project of many files is scanned in time
    // proportional to their number.
    std::unordered_set<const ProjectElement*> listed(files.begin(), files.end());
    ForEachFile(root->FindChild(element::kFiles), [&](ProjectElement* file) {
        // The type is tested first, so only build inputs enter the set; insert reports false for a
        // file listed before or met twice.
        if (IsBuildInputType(FileTypeOfElement(file)) && listed.insert(file).second) {
            files.push_back(file);
        }
    });
}

void BuildConfig::RemoveFilesBelow(const ProjectElement* group) {
    // Walks the group's own children, so it must run while they are still attached. One removal
    // per file is enough, as ScanFiles adds a file once.
    ForEachFile(group, [this](ProjectElement* file) { RemoveFirst(files, file); });
}

// Names are compared exactly, in list order. A null entry or one without a name ends the search
// with null, even if a later one would match, so callers have to handle null. When no name
// matches, the last entry is used: with "Debug" and "Release" listed and "Test" active, "Release"
// is returned.
ProjectElement* BuildConfig::GetCurrentConfiguration() const {
    for (ProjectElement* entry : configurations) {
        if (entry == nullptr) {
            return nullptr;
        }
        const char* name = entry->GetAttribute(key::kName);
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
    return std::string(platform::FolderOf(projectFile));
}

// Looks at direct children only and returns the first whose name matches, case included.
ProjectElement* BuildConfig::FindChildByName(const ProjectElement* parent, const char* name) {
    if (parent == nullptr || name == nullptr) {
        return nullptr;
    }
    for (ProjectElement* child = parent->firstChild; child != nullptr; child = child->nextSibling) {
        const char* childName = child->GetAttribute(key::kName);
        if (childName != nullptr && std::strcmp(childName, name) == 0) {
            return child;
        }
    }
    return nullptr;
}

void BuildConfig::SeedHeaderMap(const ProjectElement* group, HeaderMap& headers) const {
    // The children of many sources may point at one text: its shared copy is looked up once. The
    // texts stay as they are while the walk lasts.
    std::unordered_map<const char*, const std::string*> sharedOf;
    ForEachFile(group, [&](const ProjectElement* file) {
        if (!IsSourceType(FileTypeOfElement(file))) {
            return;
        }
        HeaderSet prerequisites;
        std::size_t children = 0;
        for (ProjectElement* dep = file->firstChild; dep != nullptr; dep = dep->nextSibling) {
            ++children;
        }
        prerequisites.reserve(children);
        for (ProjectElement* dep = file->firstChild; dep != nullptr; dep = dep->nextSibling) {
            const char* path = dep->GetAttribute(key::kRelativePath);
            if (path != nullptr && *path != '\0') {
                auto [known, added] = sharedOf.try_emplace(path, nullptr);
                if (added) {
                    known->second = SharedPath(path);
                }
                // Stored prerequisites come sorted, as the set gave them: each goes last at once.
                prerequisites.insert(known->second);
            }
        }
        if (!prerequisites.empty()) {
            headers.emplace(
                AbsoluteProjectPath(projectFile, AttributeText(file, key::kRelativePath)),
                std::move(prerequisites));
        }
    });
}
