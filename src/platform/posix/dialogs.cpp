// Message boxes, file dialogs and debug output on Linux, where there are no windows: a test's hook
// answers them, or else message boxes go to standard error and file dialogs are cancelled.
#include <cstdio>

#include "platform/dialog_support.h"
#include "platform/platform.h"

namespace platform {

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) {
    const DialogRequest request = MessageBoxRequest(owner, text, caption, style);
    if (std::optional<DialogAnswer> answer = AskDialogHook(request)) {
        return answer->button;
    }
    return MessageBoxOnConsole(text, caption, style);
}

std::optional<std::string> ChooseFile(const DialogRequest& request) {
    std::optional<DialogAnswer> answer = AskDialogHook(request);
    return answer ? answer->path : std::nullopt;
}

std::vector<std::string> ChooseFiles(const DialogRequest& request) {
    std::optional<DialogAnswer> answer = AskDialogHook(request);
    return answer ? AnsweredFiles(*answer) : std::vector<std::string>();
}

std::optional<std::string> ChooseFolder(const DialogRequest& request) {
    return ChooseFile(request);
}

void DebugOutput(const std::string& text) {
    if (GetEnv("LODESTAR_DEBUG_OUTPUT")) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace platform
