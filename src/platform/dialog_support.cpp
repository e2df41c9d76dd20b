#include "platform/dialog_support.h"

#include <cstdio>
#include <mutex>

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

}  // namespace

void SetDialogHook(DialogHook hook) {
    std::lock_guard<std::mutex> guard(HookLock());
    Hook() = std::move(hook);
}

std::optional<DialogAnswer> AskDialogHook(const DialogRequest& request) {
    DialogHook hook;
    {
        std::lock_guard<std::mutex> guard(HookLock());
        // The hook is copied under the lock but called after its release, so it may itself call
        // SetDialogHook without deadlocking.
        hook = Hook();
    }
    // No value means that no hook is installed, which differs from an answer the hook gave.
    if (!hook) {
        return std::nullopt;
    }
    return hook(request);
}

std::vector<std::string> AnsweredFiles(const DialogAnswer& answer) {
    // The list wins over the single path; with neither, the result is empty.
    if (!answer.paths.empty()) {
        return answer.paths;
    }
    if (answer.path) {
        return {*answer.path};
    }
    return {};
}

DialogRequest MessageBoxRequest(WindowHandle owner, const std::string& text,
                                const std::string& caption, unsigned style) {
    DialogRequest request;
    request.kind = DialogRequest::Kind::MessageBox;
    request.owner = owner;
    request.title = caption;
    request.text = text;
    request.style = style;
    return request;
}

bool DialogsOnConsole() {
    return GetEnv("LODESTAR_NO_DIALOGS").has_value();
}

int MessageBoxOnConsole(const std::string& text, const std::string& caption, unsigned style) {
    // The answer that leaves things as they are: OK, or Yes where the question has no OK.
    constexpr unsigned kButtons = 0xF;
    constexpr unsigned kMbYesNoCancel = 0x3;
    const unsigned buttons = style & kButtons;
    // A box with OK alone tells of a refusal: on the console it is an error as lodestar's own
    // are; a question is a note.
    std::fprintf(stderr, "lodestar: %s%s: %s\n", buttons == kMbOk ? "error: " : "", caption.c_str(),
                 text.c_str());
    std::fflush(stderr);
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
}

}  // namespace platform
