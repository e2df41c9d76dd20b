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
    // Made in one piece: objects are named for every source of every build.
    const bool extension = !platform::ExtensionOf(sourcePath).empty();
    const std::string_view stem = extension ? platform::StemOf(sourcePath) : std::string_view();
    std::string object;
    object.reserve(objectFolder.size() + stem.size() + 2);
    object += objectFolder;
    object += stem;
    object += extension ? ".o" : "o";
    return object;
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
