// A dialog from a template with its logic: shown modally over an owner, or as a child window
// inside another (a panel in a page's frame).
#pragma once

#include "settings/dialog_logic.h"
#include "settings/modal_dialog.h"
#include "toolkit/dialog_host.h"

namespace toolkit {

class TemplateDialog final : public DialogSite {
public:
    // The window extension comes from extensions, which must outlive the dialog's window.
    TemplateDialog(DialogLogic& logic, int templateId, const WindowExtensions& extensions)
        : host_(logic, templateId, extensions) {}

    // Runs the dialog modally; the result its logic passed to EndDialog (IDCANCEL for the close
    // box or Escape), -1 when it could not be created.
    int RunModal(HWND owner);
    // Creates the dialog as a child of parent, shown; false when it could not be created.
    bool CreateChild(HWND parent);
    // Destroys a child dialog.
    void Destroy();

    HWND Window() const { return host_.Window(); }

    Controls& DialogControls() override { return host_.DialogControls(); }
    platform::WindowHandle DialogWindow() override { return host_.Window(); }
    void EndDialog(int result) override;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    DialogHost host_;
    bool modal_ = false;
};

// What shows modal dialogs in windows (settings/modal_dialog.h), with the extensions of
// extensions, which must outlive the runner.
ModalDialogRunner ModalDialogsInWindows(const WindowExtensions& extensions);

}  // namespace toolkit
