#include "ui/in_place_controls.h"

#include <cstring>
#include <string>

#include "toolkit/module.h"
#include "toolkit/window_controls.h"

namespace ui {

namespace {

bool IsEnterOrEscape(WPARAM key) {
    return key == VK_RETURN || key == VK_ESCAPE;
}

}  // namespace

UINT InPlaceControlMessage() {
    // Registering the same string gives the same number throughout the session, so it is asked for
    // once and kept.
    static const UINT message = RegisterWindowMessageA("ipc_CtrlMsg");
    return message;
}

InPlaceControl::~InPlaceControl() {
    Destroy();
}

bool InPlaceControl::Create(HWND owner, const char* className, const char* text, DWORD style,
                            int id) {
    owner_ = owner;
    // A Unicode window, so that an edit holds what is typed or pasted as it is, and a character
    // the code page lacks is refused instead of arriving as its best fit.
    auto wide = [](const char* narrow) {
        std::wstring text(static_cast<std::size_t>(std::strlen(narrow)) + 1, L'\0');
        const int length =
            MultiByteToWideChar(CP_ACP, 0, narrow, -1, text.data(), static_cast<int>(text.size()));
        text.resize(length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
        return text;
    };
    window_ = CreateWindowExW(0, wide(className).c_str(), wide(text).c_str(), WS_CHILD | style, 0,
                              0, 0, 0, owner, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              toolkit::ResourceModule(), nullptr);
    if (window_ == nullptr) {
        return false;
    }
    SendMessageA(window_, WM_SETFONT, SendMessageA(owner, WM_GETFONT, 0, 0), FALSE);
    subclass_.Attach(window_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Handle(message, wParam, lParam);
    });
    return true;
}

void InPlaceControl::Destroy() {
    if (window_ == nullptr || !IsWindow(window_)) {
        window_ = nullptr;
        return;
    }
    subclass_.Detach();
    DestroyWindow(window_);
    window_ = nullptr;
}

void InPlaceControl::ShowAt(const RECT& rect) {
    // The rectangle is in the owner's client coordinates; left 10 and right 110 give a width of
    // 100.
    SetWindowPos(window_, HWND_TOP, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_SHOWWINDOW);
}

void InPlaceControl::Hide() {
    if (window_ == nullptr) {
        return;
    }
    // Read before hiding, which can itself move the focus.
    const bool focused = GetFocus() == window_;
    ShowWindow(window_, SW_HIDE);
    // While the focus is being lost it is already on its way to another window, and setting it
    // here would pull it back.
    if (focused && !losingFocus_) {
        SetFocus(owner_);
    }
}

bool InPlaceControl::Report(HWND sender, int code, UINT_PTR parameter) {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The record may live on the stack because SendMessageA returns only after the owner has
    // handled it; the owner must not keep the pointer.
    InPlaceCtrlMsg record{sender, code, parameter, cursor.x, cursor.y};
    return SendMessageA(owner_, InPlaceControlMessage(), 0, reinterpret_cast<LPARAM>(&record)) != 0;
}

void InPlaceControl::ReportFocusLoss(HWND sender, HWND gaining) {
    // Hide can move the focus itself; this keeps the WM_KILLFOCUS that follows from reporting a
    // control already closed.
    if (!Shown()) {
        return;
    }
    losingFocus_ = true;
    if (Report(sender, 3, reinterpret_cast<UINT_PTR>(gaining))) {
        Hide();
    }
    losingFocus_ = false;
}

LRESULT InPlaceControl::CallOriginal(UINT message, WPARAM wParam, LPARAM lParam) {
    return subclass_.Next(message, wParam, lParam);
}

bool CInPlaceEdit::Create(HWND owner, int id) {
    if (!InPlaceControl::Create(owner, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL, id)) {
        return false;
    }
    // Sets a left margin of 2 pixels; without EC_RIGHTMARGIN the high word is ignored.
    SendMessageA(Window(), EM_SETMARGINS, EC_LEFTMARGIN, MAKELPARAM(2, 0));
    return true;
}

void CInPlaceEdit::Show(const RECT& rect, const std::string& text) {
    SetWindowTextA(Window(), text.c_str());
    ShowAt(rect);
    // Selects the whole text, so that the first key typed replaces it.
    SendMessageA(Window(), EM_SETSEL, 0, -1);
    SetFocus(Window());
}

std::string CInPlaceEdit::Text() const {
    return toolkit::WindowText(Window());
}

void CInPlaceEdit::PutText(const std::string& text) {
    SetWindowTextA(Window(), text.c_str());
    SetFocus(Window());
    // An empty selection after the last character: a text of 5 puts the caret at 5, ready for
    // typing on.
    SendMessageA(Window(), EM_SETSEL, text.size(), text.size());
}

LRESULT CInPlaceEdit::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            // Enter and Escape are the editor's, not the dialog's.
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = CallOriginal(message, wParam, lParam);
            if (key != nullptr && (key->message == WM_KEYDOWN || key->message == WM_CHAR) &&
                IsEnterOrEscape(key->wParam)) {
                // Added to the edit's own answer, so that its other keys keep working. Without it
                // the dialog manager would take Enter and Escape as the default button and Cancel.
                return code | DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN:
            if (IsEnterOrEscape(wParam)) {
                // The key is consumed whatever the owner answers; the answer only decides whether
                // the edit closes.
                if (Report(Window(), 1, wParam)) {
                    Hide();
                }
                return 0;
            }
            break;
        case WM_CHAR:
            if (wParam == '\r' || wParam == 0x1B) {
                return 0;  // no beep for the keys reported
            }
            break;
        case WM_KILLFOCUS: {
            // The edit finishes its own focus handling first, since the report may hide it. wParam
            // is the window gaining the focus, which can be null.
            const LRESULT result = CallOriginal(message, wParam, lParam);
            ReportFocusLoss(Window(), reinterpret_cast<HWND>(wParam));
            return result;
        }
        default:
            break;
    }
    return CallOriginal(message, wParam, lParam);
}

bool CInPlaceButton::Create(HWND owner, int id) {
    id_ = id;
    return InPlaceControl::Create(owner, "BUTTON", kText, BS_PUSHBUTTON, id);
}

// A button sends its click to its parent as WM_COMMAND, so Handle does not see it and does not
// call this.
void CInPlaceButton::OnClicked() {
    // The owner may move the focus while it handles the click, for instance by opening a dialog;
    // the flag keeps that from being reported as a loss as well.
    reportingClick_ = true;
    if (Report(nullptr, 2, static_cast<UINT_PTR>(id_))) {
        Hide();
    }
    reportingClick_ = false;
}

LRESULT CInPlaceButton::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            const auto* key = reinterpret_cast<const MSG*>(lParam);
            const LRESULT code = CallOriginal(message, wParam, lParam);
            // Only Escape is claimed here, unlike in the edit; Enter stays with the dialog's usual
            // handling.
            if (key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_ESCAPE) {
                return code | DLGC_WANTMESSAGE;
            }
            return code;
        }
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) {
                if (Report(nullptr, 1, wParam)) {
                    Hide();
                }
                return 0;
            }
            break;
        case WM_KILLFOCUS: {
            const LRESULT result = CallOriginal(message, wParam, lParam);
            if (!reportingClick_) {
                ReportFocusLoss(nullptr, reinterpret_cast<HWND>(wParam));
            }
            return result;
        }
        default:
            break;
    }
    return CallOriginal(message, wParam, lParam);
}

}  // namespace ui
