// Dialogs that a page opens over itself (the path list editor, for instance): the logic of the
// dialog is plain code; whoever has windows shows it. The sheet's session holds the runner while
// the sheet is open (sheet_session.h); tests hand one of their own.
#pragma once

#include <functional>

#include "platform/platform.h"
#include "settings/dialog_logic.h"

// Shows dialog from the template templateId modally over owner and returns the result its logic
// passed to EndDialog; -1 when it could not be shown.
using ModalDialogRunner =
    std::function<int(DialogLogic& dialog, int templateId, platform::WindowHandle owner)>;

// Shows the dialog with runner; -1 when there is no runner.
int RunModalDialog(const ModalDialogRunner& runner, DialogLogic& dialog, int templateId,
                   platform::WindowHandle owner);
