#include "builder/output_removal.h"

#include "builder/build_paths.h"
#include "config/file_types.h"
#include "config/settings_keys.h"
#include "platform/platform.h"

void RemoveBuildOutputs(BuildContext& context) {
    const BuildConfig& model = context.model;
    platform::FileSystem& disk = context.disk;
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    if (output == nullptr) {
        return;
    }
    disk.SetCurrentFolder(model.GetProjectFolder());
    const BuildPaths& paths = PathsOf(context);
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        const char* object = file->GetAttribute(key::kObject);
        if (IsSourceType(type) && object != nullptr && *object != '\0') {
            disk.RemoveFile(paths.ObjectPathOf(file));
        }
    }
    int type = 0;
    output->GetAttributeInt(key::kOutType, &type);
    if (type == 1) {
        disk.RemoveFile(paths.elf);
    } else if (type == 2) {
        disk.RemoveFile(paths.archive);
    }
    disk.RemoveFile(paths.map);
}
