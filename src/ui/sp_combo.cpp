/*
 * Wraps one Win32 drop-down list that a caller lays over a cell and reads back. Create has to come
 * first; it returns early if the window exists, so one control serves later edits too. Fill
 * replaces the entries before ShowOver opens the list, and Text reads the chosen entry, which Hide
 * leaves in place.
 */
#include "ui/sp_combo.h"

namespace ui {

namespace {

// Room for the opened list below the cell.
constexpr int kListHeight = 120;

}  // namespace

void CSpCombo::Create(HWND parent, int id) {
    if (window_ != nullptr) {
        return;
    }
    window_ = CreateWindowExA(0, WC_COMBOBOXA, "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                              0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr);
    SendMessageA(window_, WM_SETFONT, SendMessageA(parent, WM_GETFONT, 0, 0), FALSE);
}

void CSpCombo::Fill(const std::vector<std::string>& entries, int selected) {
    SendMessageA(window_, CB_RESETCONTENT, 0, 0);
    for (const std::string& entry : entries) {
        SendMessageA(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    }
    SendMessageA(window_, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

void CSpCombo::ShowOver(RECT cell) {
    // A combo box's height covers its opened list as well, so the list's room is added: a cell 20
    // high gives 140.
    SetWindowPos(window_, HWND_TOP, cell.left, cell.top, cell.right - cell.left,
                 cell.bottom - cell.top + kListHeight, SWP_SHOWWINDOW);
    SetFocus(window_);
    SendMessageA(window_, CB_SHOWDROPDOWN, TRUE, 0);
}

void CSpCombo::Hide() {
    if (window_ != nullptr) {
        ShowWindow(window_, SW_HIDE);
    }
}

std::string CSpCombo::Text() const {
    const LRESULT index = SendMessageA(window_, CB_GETCURSEL, 0, 0);
    if (index < 0) {
        return {};
    }
    const LRESULT length = SendMessageA(window_, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    // One char more than the reported length, for the terminating null that CB_GETLBTEXT writes;
    // the resize below drops it.
    std::string text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, '\0');
    SendMessageA(window_, CB_GETLBTEXT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

}  // namespace ui
