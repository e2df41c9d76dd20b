#include "toolkit/dialog_host.h"

namespace toolkit {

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

bool DialogHost::Initialize(HWND window, DialogSite& site) {
    window_ = window;
    controls_.emplace(window);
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
        if (std::optional<ControlEvent> event = CommandEvent(HIWORD(wParam))) {
            logic_.OnCommand(LOWORD(wParam), *event);
            result = TRUE;
            return true;
        }
    }
    if (message == WM_DESTROY) {
        extension_.reset();
        window_ = nullptr;
    }
    return false;
}

}  // namespace toolkit
