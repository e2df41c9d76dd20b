#include "toolkit/page_window.h"

#include "settings/settings_changed.h"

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

PageWindow::PageWindow(CVexaPropertyPage& logic, std::string tabText)
    : logic_(logic), tabText_(std::move(tabText)) {}

PROPSHEETPAGEA PageWindow::Description(HINSTANCE module) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(logic_.TemplateId());
    page.pszTitle = tabText_.c_str();
    page.pfnDlgProc = Procedure;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

void PageWindow::SetPageModified() {
    if (window_ != nullptr) {
        PropSheet_Changed(GetParent(window_), window_);
    }
}

void PageWindow::SendSettingsApplied() {
    if (window_ != nullptr) {
        SendMessageA(GetParent(window_), kSettingsAppliedMessage, 0, 0);
    }
}

INT_PTR CALLBACK PageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* page = reinterpret_cast<PageWindow*>(description->lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
        page->window_ = window;
        page->controls_.emplace(window);
        page->logic_.AttachPage(page);
    }
    auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return page != nullptr ? page->Handle(message, wParam, lParam) : FALSE;
}

void PageWindow::Reply(LONG_PTR result) {
    SetWindowLongPtrA(window_, DWLP_MSGRESULT, result);
}

INT_PTR PageWindow::Notify(const NMHDR& header) {
    switch (header.code) {
        case PSN_SETACTIVE:
            Reply(logic_.OnSetActive() ? 0 : -1);
            return TRUE;
        case PSN_KILLACTIVE:
            Reply(logic_.OnKillActive() ? FALSE : TRUE);
            return TRUE;
        case PSN_APPLY:
            Reply(logic_.OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE);
            return TRUE;
        default:
            return FALSE;
    }
}

INT_PTR PageWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return logic_.OnInitDialog() ? TRUE : FALSE;
        case WM_NOTIFY:
            return Notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_COMMAND: {
            // What the logic's own changes of the controls send is not the user's doing.
            if (controls_->Updating()) {
                return FALSE;
            }
            if (std::optional<ControlEvent> event = CommandEvent(HIWORD(wParam))) {
                logic_.OnCommand(LOWORD(wParam), *event);
                return TRUE;
            }
            return FALSE;
        }
        case WM_DESTROY:
            window_ = nullptr;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace toolkit
