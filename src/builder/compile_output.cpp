#include "builder/compile_output.h"

#include <cstring>

#include "builder/build_jobs.h"
#include "builder/tool_runner.h"
#include "config/text_case.h"
#include "platform/path_parts.h"

namespace {

// The launcher's file name: without its folder and without ".exe".
std::string_view ProgramName(std::string_view launcher) {
    launcher = platform::FileNameOf(launcher, platform::PathStyle::kWindows);
    if (launcher.size() > 4 &&
        ToLowerCase(std::string(launcher.substr(launcher.size() - 4))) == ".exe") {
        launcher.remove_suffix(4);
    }
    return launcher;
}

bool IsLauncherLine(std::string_view line, std::string_view name) {
    if (name.empty() || !line.starts_with(name)) {
        return false;
    }
    std::string_view rest = line.substr(name.size());
    return rest.starts_with('[') || rest.starts_with(": ");
}

}  // namespace

LaunchedOutput SplitLaunchedOutput(std::string_view output, std::string_view launcher) {
    const std::string_view name = ProgramName(launcher);
    LaunchedOutput split;
    while (!output.empty()) {
        std::size_t feed = output.find('\n');
        std::size_t length = feed == std::string_view::npos ? output.size() : feed + 1;
        std::string_view line = output.substr(0, length);
        output.remove_prefix(length);
        if (!IsLauncherLine(line, name)) {
            split.tool += line;
            continue;
        }
        split.launcher += line;
        if (line.find("running locally") != std::string_view::npos) {
            split.tool.clear();
        }
    }
    return split;
}

ShownCompile ShowCompileOutput(BuildContext& context, const char* output, int exitCode,
                               std::string_view source, bool readDependencies) {
    LaunchedOutput split{output != nullptr ? output : "", {}};
    const std::string launcher = CompilerLauncher();
    if (!launcher.empty()) {
        split = SplitLaunchedOutput(split.tool, launcher);
    }
    const int length = static_cast<int>(split.tool.size());
    ToolOutput filtered = readDependencies ? FilterToolOutput(context, split.tool.c_str(), length)
                                           : FilterText(context, split.tool.c_str(), length);
    context.host.OutputText(filtered.text);
    if (!split.launcher.empty()) {
        context.host.OutputText(split.launcher);
    }
    return {filtered.errors + CountSilentFailure(context, filtered, exitCode, source),
            filtered.warnings, length != 0};
}
