#include "builder/compile_step.h"

#include <cstdio>
#include <cstring>

#include "builder/build_jobs.h"
#include "builder/build_paths.h"
#include "builder/compile_database.h"
#include "builder/compile_output.h"
#include "builder/dependency_file.h"
#include "builder/needs_compile.h"
#include "builder/output_folder.h"
#include "builder/terminal_output.h"
#include "builder/tool_runner.h"
#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/settings_keys.h"
#include "platform/platform.h"

namespace {

// The command line that runs: the tool's own, through the compiler launcher when one is set.
// Under a launcher a compile names its dependency file and the target in it (-MF, -MQ as the
// compiler quotes its own target), so that the file lands where the build reads it however the
// launcher runs the compiler: distcc preprocesses with -E, where -MD alone names it after the
// source, in the folder where it runs. The assembler is asked for no dependency file.
std::string LaunchedCompile(const BuildPaths& paths, const CompileCommand& command,
                            bool assembler) {
    std::string commandLine = command.commandLine;
    if (!assembler && !CompilerLauncher().empty()) {
        const std::string dependencyFile = paths.DependencyFileOf(command.source);
        if (!dependencyFile.empty()) {
            commandLine += " -MF " + platform::QuotedText(dependencyFile) + " -MQ " +
                           platform::QuotedText(command.object);
        }
    }
    return LaunchedCommandLine(commandLine);
}

}  // namespace

std::optional<CompileCommand> PrepareCompile(BuildContext& context, const char* sectionName,
                                             const ProjectElement* file) {
    const BuildPaths& paths = PathsOf(context);
    std::optional<CompileCommand> command =
        CompileCommandFor(context.model, paths, sectionName, file);
    if (!command) {
        return std::nullopt;
    }
    MakeOutputFolder(context, paths.objectFolder);
    const bool assembler = std::strcmp(sectionName, element::kAssembler) == 0;
    context.host.OutputText(CompileLine(command->source, assembler, context.state.progress));
    RunUserCommands(context, context.model.GetCurrentConfiguration(), key::kBeforeCompile);
    command->commandLine = LaunchedCompile(paths, *command, assembler);
    return command;
}

int CompileSourceFile(BuildContext& context, const char* sectionName, const ProjectElement* file,
                      char* buffer, int size) {
    // Returns 0 without a buffer or a command, the same value as a successful compile, so callers
    // cannot tell the two apart by the result.
    if (buffer == nullptr) {
        return 0;
    }
    std::optional<CompileCommand> command = PrepareCompile(context, sectionName, file);
    if (!command) {
        return 0;
    }
    context.state.currentSource = command->source;
    int exitCode = 0;
    if (RunTool(context, command->commandLine, command->folder.c_str(), buffer, size, exitCode)) {
        return 0;
    }
    // The tool failed or never ran. An exit code of 2 is passed on as 2, while a failure that left
    // 0 becomes -1, so a failure is never reported as success.
    return exitCode != 0 ? exitCode : -1;
}

void FinishCompile(BuildContext& context, const char* sectionName, ProjectElement* file,
                   const std::string& source, int exitCode) {
    ReadDependencyFile(context, source);
    if (file != nullptr) {
        context.host.UpdateElement(file, file);
    }
    if (exitCode == 0) {
        RecordCompileCommand(context, sectionName, file);
    }
}

int CompileSingleFile(BuildContext& context, ProjectElement* file) {
    if (file == nullptr) {
        return 0;
    }
    const BuildConfig& model = context.model;
    if (model.toolchainPresent == 0) {
        context.host.ShowMessage(kToolchainMissingMessage);
        return 0;
    }
    context.disk.SetCurrentFolder(model.GetProjectFolder());
    int type = 0;
    file->GetAttributeInt(key::kFileType, &type);
    if (!IsSourceType(type)) {
        context.host.ShowMessage("不能编译该文件，请确保该文件为源代码文件");
        return 0;
    }
    std::string buffer(kToolBufferSize, '\0');
    context.host.BeginOutput();
    const std::string databaseRefusal =
        WriteCompileDatabase(context, CompileCommandsOf(model, PathsOf(context)));
    if (!databaseRefusal.empty()) {
        context.host.OutputText(databaseRefusal + "\r\n");
    }
    const char* section = type == kFileAssembler ? element::kAssembler : element::kC;
    context.state.commands.Open(context.disk, PathsOf(context).objectFolder);
    int exitCode = CompileSourceFile(context, section, file, buffer.data(), kToolBufferSize);
    const std::string source(AttributeText(file, key::kRelativePath));
    FinishCompile(context, section, file, source, exitCode);
    ShownCompile output = ShowCompileOutput(context, buffer.c_str(), exitCode, source, false);
    if (output.errors != 0 || output.warnings != 0 || !output.toolPrinted) {
        char line[96];
        std::snprintf(line, sizeof line, "Result: %d Error(s),%d Warning(s).\r\n", output.errors,
                      output.warnings);
        context.host.OutputText(line);
    }
    return 1;
}
