// The window parts of the path list editor (template 1080): its title, the button bar over the
// group box, and the list as a CListBoxEx window with its in-place editor and drag list.
#pragma once

#include <memory>

#include "settings/path_list_dialog.h"
#include "toolkit/window_extension.h"
#include "ui/list_box_window.h"
#include "ui/list_button_bar.h"

namespace ui {

class PathListDialogWindow final : public toolkit::WindowExtension {
public:
    explicit PathListDialogWindow(CPathListDlg& dialog) : dialog_(dialog) {}

    void OnCreated(HWND dialog) override;
    bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                   INT_PTR& result) override;
    void OnDestroying(HWND dialog) override;

private:
    CPathListDlg& dialog_;
    std::unique_ptr<ListBoxExWindow> list_;
    CListButtonBar bar_;
};

}  // namespace ui
