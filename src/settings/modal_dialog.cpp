#include "settings/modal_dialog.h"

namespace {

ModalDialogRunner& Runner() {
    static ModalDialogRunner runner;
    return runner;
}

}  // namespace

ModalDialogRunner SetModalDialogRunner(ModalDialogRunner runner) {
    ModalDialogRunner previous = std::move(Runner());
    Runner() = std::move(runner);
    return previous;
}

int RunModalDialog(DialogLogic& dialog, int templateId, platform::WindowHandle owner) {
    // A copy: the dialog may put a runner of its own in place while it runs.
    ModalDialogRunner runner = Runner();
    return runner ? runner(dialog, templateId, owner) : -1;
}
