// What the dialogs of both systems share: the test hook, and message boxes for a process without
// windows, whose text goes to standard error with the answer that changes nothing. Only the
// platform layer includes this.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

// The test hook's answer, or none when no hook is set. The hook runs outside the lock that guards
// it, so it may set another hook.
std::optional<DialogAnswer> AskDialogHook(const DialogRequest& request);

// The files of a hook's answer to ChooseFiles.
std::vector<std::string> AnsweredFiles(const DialogAnswer& answer);

DialogRequest MessageBoxRequest(WindowHandle owner, const std::string& text,
                                const std::string& caption, unsigned style);

// True when LODESTAR_NO_DIALOGS is set: dialogs never open a window then.
bool DialogsOnConsole();

int MessageBoxOnConsole(const std::string& text, const std::string& caption, unsigned style);

}  // namespace platform
