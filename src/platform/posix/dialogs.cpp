// Message boxes, file dialogs and debug output on Linux, where there are no windows: a test's hook
// answers them, or else message boxes go to standard error and file dialogs are cancelled.
#include <cstdio>
#include <mutex>

#include "platform/console_dialogs.h"
#include "platform/platform.h"

namespace platform {

namespace {

std::mutex& HookLock() {
    static std::mutex lock;
    return lock;
}

DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}

// The hook of the moment; called without the lock, so that it may set another hook.
DialogHook CurrentHook() {
    std::lock_guard<std::mutex> guard(HookLock());
    return Hook();
}

std::optional<std::string> AskForPath(const DialogRequest& request) {
    const DialogHook hook = CurrentHook();
    if (!hook) {
        return std::nullopt;
    }
    return hook(request).path;
}

}  // namespace

void SetDialogHook(DialogHook hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    Hook() = std::move(hook);
}

int ShowMessageBox(WindowHandle owner, const std::string& text, const std::string& caption,
                   unsigned style) {
    if (const DialogHook hook = CurrentHook()) {
        DialogRequest request;
        request.kind = DialogRequest::Kind::MessageBox;
        request.owner = owner;
        request.title = caption;
        request.text = text;
        request.style = style;
        return hook(request).button;
    }
    return MessageBoxOnConsole(text, caption, style);
}

std::optional<std::string> ChooseFile(const DialogRequest& request) {
    return AskForPath(request);
}

std::optional<std::string> ChooseFolder(const DialogRequest& request) {
    return AskForPath(request);
}

void DebugOutput(const std::string& text) {
    if (GetEnv("LODESTAR_DEBUG_OUTPUT")) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace platform
