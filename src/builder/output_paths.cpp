#include "builder/output_paths.h"

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"

std::string OutputPath(const BuildConfig& model) {
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    return ImagePathOf(AttributeText(output, key::kOutName),
                       AttributeText(configuration, key::kName), model.projectName);
}

std::string ObjectFolder(const BuildConfig& model) {
    return ObjectFolderOf(model.GetProjectFolder(), OutputPath(model));
}

std::string ObjectFolderOf(std::string_view projectFolder, std::string_view outputPath) {
    return std::string(platform::FolderWithSeparatorOf(JoinProjectPath(projectFolder, outputPath)));
}

std::string ObjectPathOf(const BuildConfig& model, const ProjectElement* file) {
    return ObjectPathIn(OutputFolder(model), file);
}

// A file without an object name yields the bare folder: ".\Debug\" plus "main.o" gives
// ".\Debug\main.o", plus nothing just ".\Debug\".
std::string ObjectPathIn(std::string_view outputFolder, const ProjectElement* file) {
    std::string path(outputFolder);
    path += AttributeText(file, key::kObject);
    return path;
}

std::string OutputFolder(const BuildConfig& model) {
    return std::string(platform::FolderWithSeparatorOf(OutputPath(model)));
}
