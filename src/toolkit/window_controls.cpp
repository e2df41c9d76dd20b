#include "toolkit/window_controls.h"

#include <vector>

namespace toolkit {

namespace {

// Marks the logic's own changes for as long as it lives.
class UpdateGuard {
public:
    explicit UpdateGuard(int& depth) : depth_(depth) { ++depth_; }
    ~UpdateGuard() { --depth_; }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    int& depth_;
};

}  // namespace

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthA(window);
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    GetWindowTextA(window, text.data(), length + 1);
    return text.data();
}

bool WindowControls::Exists(int id) const {
    return Item(id) != nullptr;
}

bool WindowControls::IsListBox(HWND item) const {
    char name[32] = "";
    GetClassNameA(item, name, sizeof name);
    return lstrcmpiA(name, "ListBox") == 0;
}

std::string WindowControls::Text(int id) const {
    HWND item = Item(id);
    return item != nullptr ? WindowText(item) : std::string();
}

void WindowControls::SetText(int id, const std::string& text) {
    if (HWND item = Item(id)) {
        UpdateGuard guard(updating_);
        SetWindowTextA(item, text.c_str());
    }
}

int WindowControls::Check(int id) const {
    HWND item = Item(id);
    if (item == nullptr) {
        return kUnchecked;
    }
    switch (SendMessageA(item, BM_GETCHECK, 0, 0)) {
        case BST_CHECKED:
            return kChecked;
        case BST_INDETERMINATE:
            return kIndeterminate;
        default:
            return kUnchecked;
    }
}

void WindowControls::SetCheck(int id, int state) {
    if (HWND item = Item(id)) {
        UpdateGuard guard(updating_);
        const WPARAM check = state == kChecked         ? BST_CHECKED
                             : state == kIndeterminate ? BST_INDETERMINATE
                                                       : BST_UNCHECKED;
        SendMessageA(item, BM_SETCHECK, check, 0);
    }
}

void WindowControls::SetItems(int id, const std::vector<std::string>& items) {
    HWND item = Item(id);
    if (item == nullptr) {
        return;
    }
    UpdateGuard guard(updating_);
    const bool list = IsListBox(item);
    SendMessageA(item, list ? LB_RESETCONTENT : CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : items) {
        SendMessageA(item, list ? LB_ADDSTRING : CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(entry.c_str()));
    }
}

int WindowControls::Selection(int id) const {
    HWND item = Item(id);
    if (item == nullptr) {
        return -1;
    }
    const LRESULT index = SendMessageA(item, IsListBox(item) ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
    return index < 0 ? -1 : static_cast<int>(index);
}

void WindowControls::SetSelection(int id, int index) {
    if (HWND item = Item(id)) {
        UpdateGuard guard(updating_);
        SendMessageA(item, IsListBox(item) ? LB_SETCURSEL : CB_SETCURSEL,
                     static_cast<WPARAM>(index), 0);
    }
}

void WindowControls::Enable(int id, bool enabled) {
    if (HWND item = Item(id)) {
        EnableWindow(item, enabled ? TRUE : FALSE);
    }
}

bool WindowControls::IsEnabled(int id) const {
    HWND item = Item(id);
    return item != nullptr && IsWindowEnabled(item) != FALSE;
}

void WindowControls::SetCaret(int id, int position) {
    if (HWND item = Item(id)) {
        SendMessageA(item, EM_SETSEL, static_cast<WPARAM>(position), position);
        SendMessageA(item, EM_SCROLLCARET, 0, 0);
    }
}

void WindowControls::FocusAndSelectAll(int id) {
    if (HWND item = Item(id)) {
        // Posted: while the edit is still losing the focus, setting it would be undone by the
        // control that is getting it. The top-level dialog moves the focus (a page's dialog is
        // a child of the sheet's), and the dialog manager selects an edit's whole text.
        PostMessageA(GetAncestor(dialog_, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item),
                     TRUE);
        PostMessageA(item, EM_SETSEL, 0, -1);
    }
}

}  // namespace toolkit
