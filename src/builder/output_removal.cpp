/*
 * Deletes what a build of the current configuration produced, so that a rebuild starts without it.
 * The project folder becomes current first, then the objects go, then the image and the map file.
 */
#include "builder/output_removal.h"

#include "builder/output_paths.h"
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
    const std::string outputFolder = OutputFolder(model);
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        const char* object = file->GetAttribute(key::kObject);
        // Listed libraries and object files are inputs of the link and must survive. An empty name
        // would turn the path into the output folder itself.
        if (IsSourceType(type) && object != nullptr && *object != '\0') {
            disk.RemoveFile(ObjectPathIn(outputFolder, file));
        }
    }
    std::string image = OutputPath(model);
    int type = 0;
    output->GetAttributeInt(key::kOutType, &type);
    // The path has no extension yet: ".\Debug\app" becomes ".\Debug\app.elf" for type 1. Other
    // types than these two delete no image.
    if (type == 1) {
        disk.RemoveFile(image + ".elf");
    } else if (type == 2) {
        disk.RemoveFile(image + ".a");
    }
    disk.RemoveFile(image + ".map");
}
