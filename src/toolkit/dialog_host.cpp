#include "toolkit/dialog_host.h"

#include "settings/unstorable_text.h"

namespace toolkit {

// The code alone does not tell the kind of control, so equal codes share an event: a combo box's
// double click also arrives as LBN_DBLCLK.
std::optional<ControlEvent> CommandEvent(UINT code) {
    switch (code) {
        case BN_CLICKED:  // also a menu item's and an accelerator's
            return ControlEvent::Clicked;
        case EN_CHANGE:
            return ControlEvent::TextChanged;
        case CBN_SELCHANGE:  // the same code as LBN_SELCHANGE
            return ControlEvent::SelectionChanged;
        case LBN_DBLCLK:
            return ControlEvent::DoubleClicked;
        default:
            return std::nullopt;
    }
}

namespace {

// A read-only or disabled edit asks for the colours of a static control. A property page drawn
// with the theme's tab texture answers with that (white) brush, so the edit would look editable:
// it gets the dialog face colour instead, as the system paints such an edit in a plain dialog.
bool PaintAsReadOnlyEdit(HWND control, HDC dc, INT_PTR& result) {
    char name[16] = "";
    if (control == nullptr || GetClassNameA(control, name, sizeof name) == 0 ||
        lstrcmpiA(name, "Edit") != 0) {
        return false;
    }
    SetBkColor(dc, GetSysColor(COLOR_3DFACE));
    SetTextColor(dc, GetSysColor(IsWindowEnabled(control) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_3DFACE));
    return true;
}

}  // namespace

bool DialogHost::Initialize(HWND window, DialogSite& site) {
    window_ = window;
    controls_.emplace(window);
    pastes_.emplace();
    pastes_->GuardEdits(window);
    logic_.Attach(&site);
    const bool focus = logic_.OnInitDialog();
    extension_ = extensions_.Make(templateId_, logic_);
    if (extension_) {
        extension_->OnCreated(window);
    }
    return focus;
}

bool DialogHost::FocusStayedInTheDialog(HWND left) const {
    HWND focus = GetFocus();
    if (focus == nullptr || focus == left || !IsWindowVisible(window_)) {
        return false;
    }
    HWND root = GetAncestor(window_, GA_ROOT);
    if (GetAncestor(focus, GA_ROOT) != root) {
        return false;
    }
    if (root != window_) {
        // A page: the sheet's own controls (its tabs, OK, Apply, Cancel) leave the page, which
        // checks its fields itself then, or end the sheet.
        return GetParent(focus) != root;
    }
    // Cancel, clicked, ends the dialog without the value.
    return !(GetDlgCtrlID(focus) == IDCANCEL && GetParent(focus) == root);
}

bool DialogHost::Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (window_ == nullptr) {
        return false;
    }
    if (message == kFieldLeftMessage) {
        const int id = static_cast<int>(wParam);
        if (FocusStayedInTheDialog(GetDlgItem(window_, id))) {
            logic_.OnCommand(id, ControlEvent::FocusLost);
        }
        result = TRUE;
        return true;
    }
    if (message == WM_DESTROY && extension_) {
        extension_->OnDestroying(window_);
    }
    if (extension_ && extension_->OnMessage(window_, message, wParam, lParam, result)) {
        return true;
    }
    if (message == WM_CTLCOLORSTATIC &&
        PaintAsReadOnlyEdit(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                            result)) {
        return true;
    }
    if (message == WM_COMMAND) {
        // What the logic's own changes of the controls send is not the user's doing.
        if (controls_->Updating()) {
            return false;
        }
        if (HIWORD(wParam) == EN_KILLFOCUS) {
            PostMessageA(window_, kFieldLeftMessage, LOWORD(wParam), 0);
            result = TRUE;
            return true;
        }
        // What the project cannot store is refused before the logic reads the text.
        if (HIWORD(wParam) == EN_CHANGE) {
            const std::vector<std::uint32_t> refused = controls_->RemoveUnstorable(LOWORD(wParam));
            if (!refused.empty()) {
                logic_.ShowMessage(UnstorableTextMessage(refused));
            }
        }
        if (std::optional<ControlEvent> event = CommandEvent(HIWORD(wParam))) {
            logic_.OnCommand(LOWORD(wParam), *event);
            result = TRUE;
            return true;
        }
    }
    if (message == WM_DESTROY) {
        pastes_.reset();
        extension_.reset();
        window_ = nullptr;
    }
    return false;
}

}  // namespace toolkit
