#include "builder/tool_runner.h"

#include <cstdio>
#include <vector>

#include "builder/dependency_file.h"
#include "config/settings_keys.h"
#include "config/user_commands.h"
#include "platform/platform.h"
#include "regexp/diagnostic_filter.h"

namespace {

constexpr int kUserCommandBufferSize = 8000;

}  // namespace

bool RunTool(BuildContext& context, const std::string& commandLine, const char* folder,
             char* buffer, int size, int& exitCode) {
    ShowCommandLine(context.host, commandLine);
    bool succeeded = context.host.RunCommand(commandLine, folder, buffer, size, exitCode);
    context.disk.Forget();
    return succeeded;
}

std::string CannotStart(const std::string& commandLine, const platform::Error& error) {
    const std::vector<std::string> elements = platform::SplitCommandLine(commandLine);
    const std::string program = elements.empty() ? commandLine : elements.front();
    return "cannot start \"" + program + "\": " + error.message;
}

ToolOutput FilterToolOutput(BuildContext& context, const char* text, int length) {
    if (!context.state.currentSource.empty()) {
        ReadDependencyFile(context, context.state.currentSource);
    }
    return FilterText(context, text, length);
}

ToolOutput FilterText(BuildContext& context, const char* text, int length) {
    DiagnosticFilter filter(text, length, context.model.GetProjectFolder());
    // Turns "main.c:12:5: error: x" into "main.c(12):5: error: x". The first group must end in a
    // non-digit, so the greedy match cannot take "main.c:12" as the path and 5 as the line.
    filter.Run("^[^\n]*\n", "^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "\\1(\\2)\\3",
               "error:", "warning:");
    return {filter.Result(), filter.Errors(), filter.Warnings()};
}

int CountSilentFailure(BuildContext& context, const ToolOutput& output, int exitCode,
                       std::string_view subject) {
    // Errors the filter has counted already are not counted twice. With exit code 3 and no error
    // line the result is 1, which RunProjectBuild adds to the errors it passes to the link.
    if (exitCode == 0 || output.errors != 0) {
        return 0;
    }
    context.host.OutputText(std::string(subject) + ": error: the tool ended with exit code " +
                            std::to_string(exitCode) + " but its output names no error\r\n");
    return 1;
}

void RunUserCommands(BuildContext& context, const ProjectElement* configuration, const char* key) {
    const ProjectElement* user =
        configuration != nullptr ? configuration->FindChild(element::kUser) : nullptr;
    const char* stored = user != nullptr && key != nullptr ? user->GetAttribute(key) : nullptr;
    if (stored == nullptr) {
        return;
    }
    const UserCommands read = ReadUserCommands(stored);
    // With fewer than four fields read neither command runs, even if one is marked as enabled.
    if (read.fieldsRead < 4) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (read.enabled[i] != 1) {
            continue;
        }
        const std::string& command = read.commands[i];
        context.host.OutputText("User Command #" + std::to_string(i + 1) + ":" + command + "\r\n");
        // A new zeroed buffer for each command keeps the first one's output from showing up under
        // the second.
        std::string buffer(kUserCommandBufferSize, '\0');
        int exitCode = 0;
        if (RunTool(context, "\"" + command + "\"", nullptr, buffer.data(), kUserCommandBufferSize,
                    exitCode)) {
            context.host.OutputText(buffer.c_str());
        } else {
            // A failure is only printed: the loop goes on to the second command and the caller is
            // told nothing.
            context.host.OutputText("--- Error: User command terminated,Exit code = " +
                                    std::to_string(exitCode) + "\n");
        }
    }
}

std::string RunPipedProcess(BuildContext& context, const std::string& program,
                            const std::string& argument, const std::string& folder) {
    // The program path is quoted, so that a folder with blanks cannot make the system start
    // another program named by its first word.
    const std::string commandLine = platform::QuoteArgument(program) + " " + argument;
    ShowCommandLine(context.host, commandLine);
    platform::ProcessResult result = platform::RunPiped(commandLine, folder);
    context.disk.Forget();
    if (!result.started) {
        context.host.ShowMessage("创建make工具进程失败，请确保make工具已设置好!");
        return {};
    }
    return result.output;
}
