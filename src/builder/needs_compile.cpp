#include "config/project_paths.h"
#include "config/build_config.h"
#include "config/settings_keys.h"
#include "platform/platform.h"

int BuildConfig::NeedsCompile(const ProjectElement* file) const {
    if (file == nullptr) {
        return 1;
    }
    platform::SetCurrentFolder(GetProjectFolder());
    const char* relative = file->GetAttribute(key::kRelativePath);
    std::optional<platform::FileTime> source =
        relative != nullptr ? platform::LastWriteTime(relative) : std::nullopt;
    if (!source) {
        return 1;
    }
    const char* objectName = file->GetAttribute(key::kObject);
    if (objectName == nullptr || *objectName == '\0') {
        return 1;  // without a name there is no object to compare; the folder is none
    }
    std::optional<platform::FileTime> object = platform::LastWriteTime(ObjectFolder() + objectName);
    if (!object || *object < *source) {
        return 1;
    }
    if (headers == nullptr) {
        return 0;
    }
    auto entry = headers->find(AbsoluteProjectPath(projectFile, relative));
    if (entry == headers->end()) {
        return 0;
    }
    for (const std::string& prerequisite : entry->second) {
        std::optional<platform::FileTime> time = platform::LastWriteTime(prerequisite);
        if (time && *object < *time) {
            return 1;
        }
    }
    return 0;
}
