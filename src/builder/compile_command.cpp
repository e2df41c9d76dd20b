#include "builder/compile_command.h"

#include <cstring>

#include "builder/file_inclusion.h"
#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"
#include "toolchain/option_lists.h"
#include "toolchain/source_options.h"

namespace {

// The options of source (objectName its object), built anew.
std::string OptionsOf(const BuildConfig& model, bool assembler, const ProjectElement* section,
                      const ProjectElement* owner, const ProjectElement* levels,
                      const std::string& objectName) {
    return assembler ? BuildAssemblerOptions(model, section, owner, levels, objectName.c_str())
                     : BuildCompilerOptions(model, section, owner, levels, objectName.c_str());
}

}  // namespace

std::optional<CompileCommand> CompileCommandFor(const BuildConfig& model, const BuildPaths& paths,
                                                const char* sectionName, const ProjectElement* file,
                                                SharedCompileOptions* shared) {
    if (sectionName == nullptr || file == nullptr) {
        return std::nullopt;
    }
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return std::nullopt;
    }
    const ProjectElement* own = file->FindChild(sectionName);
    const ProjectElement* section = own != nullptr ? own : configuration->FindChild(sectionName);
    const bool assembler = std::strcmp(sectionName, element::kAssembler) == 0;
    const ProjectElement* owner = own != nullptr ? own : configuration;
    const ProjectElement* levels =
        own != nullptr ? file : configuration->FindChild(element::kOutput);
    std::string objectName(AttributeText(file, key::kObject));
    std::string ownOptions;
    const std::string* options = &ownOptions;
    // A listing is named after the object: options that ask for one are each source's own.
    if (shared != nullptr && own == nullptr &&
        (section == nullptr || ListingFlag(*section, *configuration, sectionName) != 1)) {
        if (!shared->known || shared->configuration != configuration ||
            shared->section != section || shared->levels != levels ||
            shared->assembler != assembler) {
            *shared = {
                configuration, section,
                levels,        assembler,
                true,          OptionsOf(model, assembler, section, owner, levels, objectName)};
        }
        options = &shared->options;
    } else {
        ownOptions = OptionsOf(model, assembler, section, owner, levels, objectName);
    }

    CompileCommand command;
    command.source = AttributeText(file, key::kRelativePath);
    command.object = paths.CompiledObjectOf(command.source);
    // "TOOL" OPTIONS SOURCE -o OBJECT, made in one piece.
    const std::string& tool = assembler ? model.assemblerPath : model.compilerPath;
    const std::string source = QuotedFile(command.source);
    const std::string object = platform::QuotedText(command.object);
    std::string& line = command.commandLine;
    line.reserve(tool.size() + options->size() + source.size() + object.size() + 8);
    line += '"';
    line += tool;
    line += "\" ";
    line += *options;
    line += ' ';
    line += source;
    line += " -o ";
    line += object;
    command.folder = paths.projectFolder;
    return command;
}

std::vector<CompileCommand> CompileCommandsOf(const BuildConfig& model, const BuildPaths& paths) {
    std::vector<CompileCommand> commands;
    FileInclusion inclusion;
    SharedCompileOptions shared;
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        if (!IsSourceType(type) || !inclusion.Included(file)) {
            continue;
        }
        std::optional<CompileCommand> command = CompileCommandFor(
            model, paths, type == kFileAssembler ? element::kAssembler : element::kC, file,
            &shared);
        if (command) {
            commands.push_back(std::move(*command));
        }
    }
    return commands;
}
