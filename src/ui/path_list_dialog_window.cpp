/*
 * Sets up the list window and the button bar over the dialog's controls when it is created, passes
 * messages on to the list, and takes both down at the end.
 */
#include "ui/path_list_dialog_window.h"

namespace ui {

void PathListDialogWindow::OnCreated(HWND dialog) {
    SetWindowTextA(dialog, dialog_.Title().c_str());
    HWND list = GetDlgItem(dialog, CPathListDlg::kList);
    if (list == nullptr) {
        return;
    }
    list_ = std::make_unique<ListBoxExWindow>(dialog_.List(), list);
    dialog_.SetWindowView(list_.get());
    if (HWND groupBox = GetDlgItem(dialog, CPathListDlg::kGroupBox)) {
        bar_.Create(groupBox, dialog_.List(), list);
    }
}

bool PathListDialogWindow::OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                     INT_PTR& result) {
    LRESULT answer = 0;
    if (list_ == nullptr || !list_->OnParentMessage(message, wParam, lParam, answer)) {
        return false;
    }
    // A dialog procedure's return value only tells that the message was handled; the answer itself
    // travels in DWLP_MSGRESULT.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, answer);
    result = TRUE;
    return true;
}

void PathListDialogWindow::OnDestroying(HWND) {
    // Detached first, so the dialog holds no pointer to the view deleted below.
    dialog_.SetWindowView(nullptr);
    bar_.Destroy();
    list_.reset();
}

}  // namespace ui
