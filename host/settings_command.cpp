// settings [TARGET]: the settings sheet (slot 3) for the project, a group or a file, as the IDE
// opens it; what the pages write reaches the project file as any change does. The sheet has
// windows in the Windows build only.
#include <string>

#include "commands.h"
#include "console.h"
#include "element_target.h"
#include "platform/platform.h"

namespace {

#if defined(_WIN32)
constexpr bool kSheetHasWindows = true;
#else
constexpr bool kSheetHasWindows = false;
#endif

}  // namespace

int SettingsCommand(CommandContext& context) {
    if (!kSheetHasWindows) {
        return ReportError(
            "settings: the settings dialog has windows in the Windows build only "
            "(lodestar.exe)");
    }
    if (context.plugin->ShowSettings == nullptr) {
        return ReportError("the plug-in has no settings dialog");
    }
    const std::string target = context.arguments.empty() ? "project" : context.arguments[0];
    TargetLookup lookup = FindTarget(*context.root, target, false);
    if (lookup.element == nullptr) {
        return ReportError(lookup.error);
    }
    // The sheet is a window the user works in: its message boxes and file dialogs are windows
    // too, not lines on standard error.
    const std::optional<std::string> consoleDialogs = platform::GetEnv("LODESTAR_NO_DIALOGS");
    platform::UnsetEnv("LODESTAR_NO_DIALOGS");
    const int result = context.plugin->ShowSettings(lookup.element);
    if (consoleDialogs) {
        platform::SetEnv("LODESTAR_NO_DIALOGS", *consoleDialogs);
    }
    PrintLine("result: " + std::to_string(result));
    return result == -1 ? 1 : 0;
}
