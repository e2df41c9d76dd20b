#include "builder/output_removal.h"

#include "builder/build_paths.h"
#include "builder/command_log.h"
#include "builder/compile_database.h"
#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/output_names.h"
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
    std::vector<std::string> removed;
    removed.reserve(model.files.size() + 2);
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        const char* object = file->GetAttribute(key::kObject);
        if (IsSourceType(type) && object != nullptr && *object != '\0') {
            removed.push_back(paths.ObjectPathOf(file));
        }
    }
    int type = 0;
    output->GetAttributeInt(key::kOutType, &type);
    if (type == 1) {
        removed.push_back(paths.elf);
    } else if (type == 2) {
        removed.push_back(paths.archive);
    }
    removed.push_back(paths.map);
    // Every one has gone before the build goes on.
    disk.RemoveFiles(removed);
}

bool CleanEverythingWanted() {
    const std::optional<std::string> value = platform::GetEnv(kCleanEverythingVariable);
    return value && *value == "1";
}

void RemoveEverythingBuilt(BuildContext& context) {
    RemoveBuildOutputs(context);
    const BuildConfig& model = context.model;
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    if (output == nullptr) {
        return;
    }
    platform::FileSystem& disk = context.disk;
    const BuildPaths& paths = PathsOf(context);
    for (const std::string* converted : {&paths.hex, &paths.bin, &paths.eeprom, &paths.dump}) {
        disk.RemoveFile(*converted);
    }
    // The listing folder of the compiles' listings: "OutList" without its flag.
    const std::string listings(TextAfterPrefix(AttributeText(output, key::kOutList)));
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        if (!IsSourceType(type)) {
            continue;
        }
        const std::string dependencyFile =
            paths.DependencyFileOf(AttributeText(file, key::kRelativePath));
        if (!dependencyFile.empty()) {
            disk.RemoveFile(dependencyFile);
        }
        std::string_view object = AttributeText(file, key::kObject);
        if (object.size() > 1 && object.ends_with("o")) {
            object.remove_suffix(1);
            disk.RemoveFile(listings + "\\" + std::string(object) + "lst");
        }
    }
    disk.RemoveFile(paths.objectFolder + kCompileDatabaseName);
    disk.RemoveFile(paths.objectFolder + kCommandLogName);
}
