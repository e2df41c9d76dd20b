// Dialogs that a page opens over itself (the path list editor, for instance): the logic of the
// dialog is plain code; whoever has windows shows it. The Windows build puts its runner in place
// while the settings sheet is open; tests put one of their own.
#pragma once

#include <functional>

#include "platform/platform.h"
#include "settings/dialog_logic.h"

// Shows dialog from the template templateId modally over owner and returns the result its logic
// passed to EndDialog; -1 when it could not be shown.
using ModalDialogRunner =
    std::function<int(DialogLogic& dialog, int templateId, platform::WindowHandle owner)>;

// Puts runner in place (null: none, and every dialog gives -1); returns the one before.
ModalDialogRunner SetModalDialogRunner(ModalDialogRunner runner);

int RunModalDialog(DialogLogic& dialog, int templateId, platform::WindowHandle owner);
