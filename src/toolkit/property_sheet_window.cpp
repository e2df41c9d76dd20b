#include "toolkit/property_sheet_window.h"
#include "toolkit/window_controls.h"

#include "settings/sheet_placement.h"
#include "toolkit/module.h"

namespace toolkit {

namespace {

// The work area of the monitor of the window's owner (its own without one).
ScreenRect WorkAreaOf(HWND window, HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{};
    if (GetMonitorInfoA(
            MonitorFromWindow(owner != nullptr ? owner : window, MONITOR_DEFAULTTONEAREST),
            &monitor)) {
        work = monitor.rcWork;
    }
    // The primary monitor's work area is the system's work-area parameter, which a task bar
    // sets and which Wine's monitor information does not follow.
    if ((monitor.dwFlags & MONITORINFOF_PRIMARY) != 0 || work.bottom <= work.top) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    }
    return {work.left, work.top, work.right, work.bottom};
}

// A sheet taller than the work area made lower by what it is taller: its tab control lower,
// the buttons under it moved up, and its pages fitted to what is left, where they scroll.
void FitHeightTo(HWND sheet, const ScreenRect& work, const std::vector<PageWindow*>& pages) {
    HWND tab = PropSheet_GetTabControl(sheet);
    RECT rect{};
    if (tab == nullptr || !GetWindowRect(sheet, &rect)) {
        return;
    }
    const RECT display = PageAreaOf(sheet);
    const int lower =
        HeightToGiveUp(rect.bottom - rect.top, work.Height(), display.bottom - display.top);
    if (lower == 0) {
        return;
    }
    const RECT tabRect = RectIn(sheet, tab);
    for (HWND child = GetWindow(sheet, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT at = RectIn(sheet, child);
        if (child == tab) {
            SetWindowPos(tab, nullptr, 0, 0, at.right - at.left, at.bottom - at.top - lower,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        } else if (at.top >= tabRect.bottom) {
            SetWindowPos(child, nullptr, at.left, at.top - lower, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    SetWindowPos(sheet, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top - lower,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (PageWindow* page : pages) {
        if (page->Window() != nullptr) {
            page->FitToSheet();
        }
    }
}

// The window centred in the work area.
void PlaceIn(HWND window, const ScreenRect& work) {
    RECT rect{};
    if (!GetWindowRect(window, &rect)) {
        return;
    }
    const ScreenRect placed = PlaceInWorkArea({rect.left, rect.top, rect.right, rect.bottom}, work);
    SetWindowPos(window, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// By default nothing is taken over. A derived class that returns true keeps the message from the
// sheet and must set the result itself.
bool PropertySheetWindow::OnMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

// Returning true drops the message before the sheet's keyboard handling and the normal dispatch.
bool PropertySheetWindow::PreTranslate(const MSG&) {
    return false;
}

int PropertySheetWindow::ActivePage() const {
    if (window_ == nullptr) {
        return -1;
    }
    HWND page = PropSheet_GetCurrentPageHwnd(window_);
    return page != nullptr ? static_cast<int>(PropSheet_HwndToIndex(window_, page)) : -1;
}

int PropertySheetWindow::RunModal(HWND owner, const std::string& title,
                                  const std::vector<PageWindow*>& pages, int startPage) {
    InitCommonControlsOnce();
    const HINSTANCE module = ResourceModule();
    std::vector<PROPSHEETPAGEA> descriptions;
    for (PageWindow* page : pages) {
        descriptions.push_back(page->Description(module));
    }
    if (descriptions.empty()) {
        return -1;
    }
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
    header.hwndParent = owner;
    header.hInstance = module;
    header.pszCaption = title.c_str();
    header.nPages = static_cast<UINT>(descriptions.size());
    header.nStartPage = startPage >= 0 && startPage < static_cast<int>(descriptions.size())
                            ? static_cast<UINT>(startPage)
                            : 0;
    header.ppsp = descriptions.data();

    window_ = reinterpret_cast<HWND>(PropertySheetA(&header));
    if (window_ == nullptr || window_ == reinterpret_cast<HWND>(-1)) {
        window_ = nullptr;
        return -1;
    }
    subclass_.Attach(window_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Handle(message, wParam, lParam);
    });
    result_ = IDCANCEL;
    pages_ = pages;
    OnCreated();
    const ScreenRect work = WorkAreaOf(window_, owner);
    FitHeightTo(window_, work, pages_);
    PlaceIn(window_, work);

    const bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerEnabled) {
        EnableWindow(owner, FALSE);
    }
    RunLoop();
    if (ownerEnabled) {
        EnableWindow(owner, TRUE);
        SetActiveWindow(owner);
    }
    subclass_.Detach();
    DestroyWindow(window_);
    window_ = nullptr;
    pages_.clear();
    return result_;
}

void PropertySheetWindow::RunLoop() {
    MSG message;
    HWND focused = nullptr;
    // The sheet has no page left once it was confirmed or cancelled.
    while (PropSheet_GetCurrentPageHwnd(window_) != nullptr) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the caller's loop ends too
            return;
        }
        if (got == -1) {
            return;
        }
        if (PreTranslate(message)) {
            continue;
        }
        if (!PropSheet_IsDialogMessage(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        // Wherever the focus went (a key, a mnemonic, a click, a page's own check), a page
        // that scrolls shows it.
        if (HWND now = GetFocus(); now != focused) {
            focused = now;
            for (PageWindow* page : pages_) {
                page->ShowFocused(now);
            }
        }
    }
}

LRESULT PropertySheetWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnMessage(message, wParam, lParam, result)) {
        return result;
    }
    // The button that ends the sheet decides its result; closing the window cancels.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            result_ = IDOK;
        } else if (LOWORD(wParam) == IDCANCEL) {
            result_ = IDCANCEL;
        }
    } else if (message == WM_CLOSE || (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)) {
        result_ = IDCANCEL;
    }
    result = subclass_.Next(message, wParam, lParam);
    if (message == WM_PAINT) {
        OnPainted();
    }
    return result;
}

}  // namespace toolkit
