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

std::optional<CompileCommand> CompileCommandFor(const BuildConfig& model, const BuildPaths& paths,
                                                const char* sectionName,
                                                const ProjectElement* file) {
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
    std::string options =
        assembler ? BuildAssemblerOptions(model, section, owner, levels, objectName.c_str())
                  : BuildCompilerOptions(model, section, owner, levels, objectName.c_str());

    CompileCommand command;
    command.source = AttributeText(file, key::kRelativePath);
    command.object = paths.CompiledObjectOf(command.source);
    options += " " + QuotedFile(command.source) + " -o " + platform::QuotedText(command.object);
    command.commandLine =
        "\"" + (assembler ? model.assemblerPath : model.compilerPath) + "\" " + options;
    command.folder = model.GetProjectFolder();
    return command;
}

std::vector<CompileCommand> CompileCommandsOf(const BuildConfig& model, const BuildPaths& paths) {
    std::vector<CompileCommand> commands;
    FileInclusion inclusion;
    for (const ProjectElement* file : model.files) {
        int type = 0;
        file->GetAttributeInt(key::kFileType, &type);
        if (!IsSourceType(type) || !inclusion.Included(file)) {
            continue;
        }
        std::optional<CompileCommand> command = CompileCommandFor(
            model, paths, type == kFileAssembler ? element::kAssembler : element::kC, file);
        if (command) {
            commands.push_back(std::move(*command));
        }
    }
    return commands;
}
