#include "builder/build_paths.h"

#include "builder/build_context.h"
#include "builder/output_paths.h"
#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"

BuildPaths BuildPathsOf(const BuildConfig& model) {
    BuildPaths paths;
    paths.projectFolder = model.GetProjectFolder();
    paths.image = OutputPath(model);
    paths.outputFolder = platform::FolderWithSeparatorOf(paths.image);
    paths.objectFolder = ObjectFolderOf(paths.projectFolder, paths.image);
    paths.elf = paths.image + ".elf";
    paths.archive = paths.image + ".a";
    paths.map = paths.image + ".map";
    paths.hex = paths.image + ".hex";
    paths.bin = paths.image + ".bin";
    paths.eeprom = paths.image + ".eep";
    paths.dump = paths.image + ".obj";
    return paths;
}

std::string BuildPaths::ObjectPathOf(const ProjectElement* file) const {
    return ObjectPathIn(outputFolder, file);
}

std::string BuildPaths::CompiledObjectOf(std::string_view sourcePath) const {
    if (platform::ExtensionOf(sourcePath).empty()) {
        return objectFolder + "o";
    }
    return objectFolder + std::string(platform::StemOf(sourcePath)) + ".o";
}

std::string BuildPaths::DependencyFileOf(std::string_view sourcePath) const {
    if (platform::ExtensionOf(sourcePath).empty()) {
        return {};
    }
    return objectFolder + std::string(platform::StemOf(sourcePath)) + ".d";
}

const BuildPaths& PathsOf(BuildContext& context) {
    if (!context.paths) {
        context.paths = BuildPathsOf(context.model);
    }
    return *context.paths;
}
