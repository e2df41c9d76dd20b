#include "toolkit/window_controls.h"

#include <algorithm>
#include <vector>

#include "config/host_services.h"
#include "platform/platform.h"
#include "settings/unstorable_text.h"

namespace toolkit {

namespace {

// Marks the logic's own changes for as long as it lives.
class UpdateGuard {
public:
    // A depth instead of a flag: when a setter runs inside another, the count goes 1, 2, 1, 0 and
    // Updating() stays true until the outer one ends.
    explicit UpdateGuard(int& depth) : depth_(depth) { ++depth_; }
    ~UpdateGuard() { --depth_; }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;

private:
    int& depth_;
};

std::wstring WideWindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    return text.data();
}

// The character of text that begins at at: one UTF-16 unit, or a surrogate pair.
std::size_t WideCharacterSize(const std::wstring& text, std::size_t at) {
    const bool pair = text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() &&
                      text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
    return pair ? 2 : 1;
}

// Whether the system code page has a character for these UTF-16 units (no best fit, no default).
bool IsStorable(const wchar_t* units, int count) {
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, count, bytes,
                                           sizeof bytes, nullptr, &usedDefault);
    return length > 0 && usedDefault == FALSE;
}

std::uint32_t CodePointAt(const std::wstring& text, std::size_t at, std::size_t size) {
    return size == 2 ? 0x10000 + ((text[at] - 0xD800u) << 10) + (text[at + 1] - 0xDC00u) : text[at];
}

// Text in the system code page, converted without best fit.
std::string Narrowed(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr,
                                           0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, text.data(), length,
                        nullptr, nullptr);
    return text;
}

// The static text right before an input control in the template's order, when it carries a
// mnemonic ("&X"): the label that Alt and its letter take to the control.
HWND MnemonicLabelOf(HWND control) {
    char name[16] = "";
    GetClassNameA(control, name, sizeof name);
    if (lstrcmpiA(name, "Edit") != 0 && lstrcmpiA(name, "ComboBox") != 0 &&
        lstrcmpiA(name, "ListBox") != 0) {
        return nullptr;
    }
    HWND label = GetWindow(control, GW_HWNDPREV);
    if (label == nullptr || GetClassNameA(label, name, sizeof name) == 0 ||
        lstrcmpiA(name, "Static") != 0 || (GetWindowLongA(label, GWL_STYLE) & SS_NOPREFIX) != 0) {
        return nullptr;
    }
    const int length = GetWindowTextLengthA(label);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(label, text.data(), length + 1)));
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '&') {
            if (text[at + 1] != '&') {
                return label;
            }
            ++at;
        }
    }
    return nullptr;
}

}  // namespace

RECT RectIn(HWND parent, HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string WindowText(HWND window) {
    return Narrowed(WideWindowText(window));
}

std::string StorableText(const std::wstring& text, std::vector<std::uint32_t>& refused) {
    std::wstring kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = WideCharacterSize(text, at);
        if (IsStorable(text.data() + at, static_cast<int>(size))) {
            kept.append(text, at, size);
        } else if (const std::uint32_t point = CodePointAt(text, at, size);
                   std::find(refused.begin(), refused.end(), point) == refused.end()) {
            refused.push_back(point);
        }
        at += size;
    }
    return Narrowed(kept);
}

std::vector<std::uint32_t> RemoveUnstorableText(HWND edit) {
    std::vector<std::uint32_t> refused;
    char name[16] = "";
    if (edit == nullptr || GetClassNameA(edit, name, sizeof name) == 0 ||
        lstrcmpiA(name, "Edit") != 0) {
        return refused;
    }
    const std::wstring text = WideWindowText(edit);
    DWORD selectionEnd = 0;
    SendMessageW(edit, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
    std::wstring kept;
    DWORD caret = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = WideCharacterSize(text, at);
        if (IsStorable(text.data() + at, static_cast<int>(size))) {
            kept.append(text, at, size);
        } else {
            const std::uint32_t point = CodePointAt(text, at, size);
            if (std::find(refused.begin(), refused.end(), point) == refused.end()) {
                refused.push_back(point);
            }
        }
        at += size;
        if (at <= selectionEnd) {
            caret = static_cast<DWORD>(kept.size());
        }
    }
    if (!refused.empty()) {
        SetWindowTextW(edit, kept.c_str());
        SendMessageW(edit, EM_SETSEL, caret, caret);
    }
    return refused;
}

void ShowUnstorableTextMessage(const std::vector<std::uint32_t>& refused, HWND owner) {
    if (!refused.empty()) {
        platform::ShowMessageBox(owner, UnstorableTextMessage(refused), kMessageCaption,
                                 platform::kMbOk);
    }
}

std::vector<std::uint32_t> WindowControls::RemoveUnstorable(int id) {
    // The edit's own notification of the removal is the logic's change, not the user's.
    UpdateGuard guard(updating_);
    return RemoveUnstorableText(Item(id));
}

bool WindowControls::Exists(int id) const {
    return Item(id) != nullptr;
}

// List boxes and combo boxes use different message numbers for the same action, so the class name
// decides; a control that is not a list box is taken for a combo box.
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
    // Emptied first, so that the entries replace the old ones instead of following them.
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
    // LB_ERR and CB_ERR, sent when nothing is selected, are both negative.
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
        // The label's letter moves the focus to the next control that takes it: while its own
        // control is disabled, the label is too, so the letter lands nowhere else.
        if (HWND label = MnemonicLabelOf(item)) {
            EnableWindow(label, enabled ? TRUE : FALSE);
        }
    }
}

bool WindowControls::IsEnabled(int id) const {
    HWND item = Item(id);
    return item != nullptr && IsWindowEnabled(item) != FALSE;
}

void WindowControls::SetCaret(int id, int position) {
    if (HWND item = Item(id)) {
        // Equal start and end select nothing and just place the caret; EM_SETSEL does not scroll,
        // hence the second message.
        SendMessageA(item, EM_SETSEL, static_cast<WPARAM>(position), position);
        SendMessageA(item, EM_SCROLLCARET, 0, 0);
    }
}

void WindowControls::FocusAndSelectAll(int id) {
    if (HWND item = Item(id)) {
        // At once, for a page that refuses to be left on Apply or OK; and posted again: while the
        // edit is still losing the focus, setting it would be undone by the control that is
        // getting it. The top-level dialog moves the focus (a page's dialog is a child of the
        // sheet's), and the dialog manager selects an edit's whole text.
        SetFocus(item);
        SendMessageA(item, EM_SETSEL, 0, -1);
        PostMessageA(GetAncestor(dialog_, GA_ROOT), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item),
                     TRUE);
        PostMessageA(item, EM_SETSEL, 0, -1);
    }
}

}  // namespace toolkit
