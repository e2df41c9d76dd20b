#include "toolkit/template_dialog.h"

#include "toolkit/module.h"

namespace toolkit {

int TemplateDialog::RunModal(HWND owner) {
    InitCommonControlsOnce();
    modal_ = true;
    const INT_PTR result = DialogBoxParamA(ResourceModule(), MAKEINTRESOURCEA(host_.TemplateId()),
                                           owner, Procedure, reinterpret_cast<LPARAM>(this));
    modal_ = false;
    return static_cast<int>(result);
}

bool TemplateDialog::CreateChild(HWND parent) {
    InitCommonControlsOnce();
    HWND window = CreateDialogParamA(ResourceModule(), MAKEINTRESOURCEA(host_.TemplateId()), parent,
                                     Procedure, reinterpret_cast<LPARAM>(this));
    if (window == nullptr) {
        return false;
    }
    // Needed because a template without WS_VISIBLE creates a hidden window.
    ShowWindow(window, SW_SHOW);
    return true;
}

void TemplateDialog::Destroy() {
    if (host_.Window() != nullptr && !modal_) {
        DestroyWindow(host_.Window());
    }
}

void TemplateDialog::EndDialog(int result) {
    if (modal_ && host_.Window() != nullptr) {
        ::EndDialog(host_.Window(), result);
    }
}

INT_PTR CALLBACK TemplateDialog::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<TemplateDialog*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, lParam);
        return dialog->host_.Initialize(window, *dialog) ? TRUE : FALSE;
    }
    auto* dialog = reinterpret_cast<TemplateDialog*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (dialog == nullptr) {
        return FALSE;
    }
    INT_PTR result = FALSE;
    return dialog->host_.Handle(message, wParam, lParam, result) ? result : FALSE;
}

ModalDialogRunner ModalDialogsInWindows(const WindowExtensions& extensions) {
    return [&extensions](DialogLogic& logic, int templateId, platform::WindowHandle owner) {
        TemplateDialog window(logic, templateId, extensions);
        return window.RunModal(static_cast<HWND>(owner));
    };
}

}  // namespace toolkit
