#include "toolkit/page_window.h"

#include "settings/settings_changed.h"

namespace toolkit {

PageWindow::PageWindow(CVexaPropertyPage& logic, std::string tabText,
                       const WindowExtensions& extensions)
    : logic_(logic), tabText_(std::move(tabText)), host_(logic, logic.TemplateId(), extensions) {}

PROPSHEETPAGEA PageWindow::Description(HINSTANCE module) {
    PROPSHEETPAGEA page{};
    page.dwSize = sizeof page;
    page.dwFlags = PSP_USETITLE;
    page.hInstance = module;
    page.pszTemplate = MAKEINTRESOURCEA(logic_.TemplateId());
    // The title points into this object and is not copied here, so tabText_ must stay unchanged
    // while the description is in use.
    page.pszTitle = tabText_.c_str();
    page.pfnDlgProc = Procedure;
    page.lParam = reinterpret_cast<LPARAM>(this);
    return page;
}

void PageWindow::SetPageModified() {
    // The window is null until the sheet creates the page, which may not happen before the page is
    // first shown; until then there is nothing to mark.
    if (HWND window = host_.Window()) {
        PropSheet_Changed(GetParent(window), window);
    }
}

void PageWindow::SendSettingsApplied() {
    if (HWND window = host_.Window()) {
        SendMessageA(GetParent(window), kSettingsAppliedMessage, 0, 0);
    }
}

INT_PTR CALLBACK PageWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const auto* description = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        auto* page = reinterpret_cast<PageWindow*>(description->lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
        page->logic_.AttachPage(page);
        page->scroller_.Attach(window);
        return page->host_.Initialize(window, *page) ? TRUE : FALSE;
    }
    auto* page = reinterpret_cast<PageWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return page != nullptr ? page->Handle(message, wParam, lParam) : FALSE;
}

void PageWindow::Reply(LONG_PTR result) {
    // A dialog procedure's return value just says whether it handled the message; the sheet reads
    // the actual answer from DWLP_MSGRESULT.
    SetWindowLongPtrA(host_.Window(), DWLP_MSGRESULT, result);
}

INT_PTR PageWindow::Notify(const NMHDR& header) {
    switch (header.code) {
        case PSN_SETACTIVE:
            scroller_.FitToSheet();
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
    INT_PTR result = FALSE;
    if (scroller_.Handle(message, wParam)) {
        return TRUE;
    }
    if (host_.Handle(message, wParam, lParam, result)) {
        return result;
    }
    if (message == WM_NOTIFY) {
        return Notify(*reinterpret_cast<const NMHDR*>(lParam));
    }
    return FALSE;
}

}  // namespace toolkit
