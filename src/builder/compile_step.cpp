// Compiling one source: the step the project build runs for each file that needs it, and the
// entry that compiles the file the user picked.
#include <cstdio>
#include <cstring>

#include "config/build_config.h"
#include "config/file_setup.h"
#include "config/settings_keys.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

// The object file name the compiler is told to write: the source's name cut after its last dot,
// followed by "o".
std::string ObjectFileFor(const std::string& relativePath) {
    std::size_t slash = relativePath.rfind('\\');
    std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? std::string() : name.substr(0, dot + 1)) + "o";
}

}  // namespace

void BuildConfig::CompileSourceFile(const char* sectionName, const ProjectElement* file,
                                    char* buffer, int size) {
    if (sectionName == nullptr || file == nullptr || buffer == nullptr) {
        return;
    }
    ProjectElement* configuration = GetCurrentConfiguration();
    if (configuration == nullptr) {
        return;
    }
    const ProjectElement* own = file->FindChild(sectionName);
    const ProjectElement* section = own != nullptr ? own : configuration->FindChild(sectionName);
    std::string projectFolder = GetProjectFolder();
    std::string objectFolder = ObjectFolder();
    if (!platform::PathExists(objectFolder)) {
        platform::MakeFolder(objectFolder);
    }

    bool assembler = std::strcmp(sectionName, element::kAssembler) == 0;
    const ProjectElement* owner = own != nullptr ? own : configuration;
    const ProjectElement* context =
        own != nullptr ? file : configuration->FindChild(element::kOutput);
    std::string objectName = TextOf(file->GetAttribute(key::kObject));
    std::string options = assembler
                              ? BuildAssemblerOptions(section, owner, context, objectName.c_str())
                              : BuildCompilerOptions(section, owner, context, objectName.c_str());

    std::string relativePath = TextOf(file->GetAttribute(key::kRelativePath));
    OutputText(assembler ? "Assembling " + relativePath + " ...\r\n"
                         : "Compiling \"" + relativePath + "\" ...\r\n");
    RunUserCommands(configuration, key::kBeforeCompile);

    options +=
        " \"" + relativePath + "\" -o \"" + objectFolder + ObjectFileFor(relativePath) + "\"";
    currentSource = relativePath;
    std::string commandLine = "\"" + (assembler ? assemblerPath : compilerPath) + "\" " + options;
    int exitCode = 0;
    RunCommand(commandLine, projectFolder.c_str(), buffer, size, exitCode);
}

int CompileFile(ProjectElement* file) {
    if (file == nullptr) {
        return 0;
    }
    BuildConfig& config = TheApp().config;
    if (config.toolchainPresent == 0) {
        config.ShowMessage(kToolchainMissingMessage);
        return 0;
    }
    platform::SetCurrentFolder(config.GetProjectFolder());
    int type = 0;
    file->GetAttributeInt(key::kFileType, &type);
    if (!IsSourceType(type)) {
        config.ShowMessage("不能编译该文件，请确保该文件为源代码文件");
        return 0;
    }
    std::string buffer(kToolBufferSize, '\0');
    config.BeginOutput();
    config.CompileSourceFile(type == kFileAssembler ? element::kAssembler : element::kC, file,
                             buffer.data(), kToolBufferSize);
    int length = static_cast<int>(std::strlen(buffer.c_str()));
    BuildConfig::ToolOutput output = config.FilterToolOutput(buffer.c_str(), length);
    config.OutputText(output.text);
    if (output.errors != 0 || output.warnings != 0 || length == 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Result: %d Error(s),%d Warning(s).\r\n", output.errors,
                      output.warnings);
        config.OutputText(line);
    }
    return 1;
}
