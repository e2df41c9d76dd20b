#include "settings/modal_dialog.h"

int RunModalDialog(const ModalDialogRunner& runner, DialogLogic& dialog, int templateId,
                   platform::WindowHandle owner) {
    // A copy: the dialog may put a runner of its own in the place runner is kept while it runs.
    ModalDialogRunner running = runner;
    return running ? running(dialog, templateId, owner) : -1;
}
