#include "config/build_config.h"
#include "config/file_setup.h"
#include "config/settings_keys.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"

std::string BuildConfig::ObjectPathOf(const ProjectElement* file) const {
    std::string output = OutputPath();
    std::size_t slash = output.rfind('\\');
    const char* object = file != nullptr ? file->GetAttribute(key::kObject) : nullptr;
    return (slash == std::string::npos ? std::string() : output.substr(0, slash + 1)) +
           (object != nullptr ? object : "");
}

void RemoveOutputs() {
    BuildConfig& config = TheApp().config;
    ProjectElement* configuration = config.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    if (output == nullptr) {
        return;
    }
    platform::SetCurrentFolder(config.GetProjectFolder());
    for (const ProjectElement* file : config.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        const char* object = file->GetAttribute(key::kObject);
        if (IsSourceType(type) && object != nullptr && *object != '\0') {
            platform::RemoveFile(config.ObjectPathOf(file));
        }
    }
    std::string image = config.OutputPath();
    int type = 0;
    output->GetAttributeInt(key::kOutType, &type);
    if (type == 1) {
        platform::RemoveFile(image + ".elf");
    } else if (type == 2) {
        platform::RemoveFile(image + ".a");
    }
    platform::RemoveFile(image + ".map");
}
