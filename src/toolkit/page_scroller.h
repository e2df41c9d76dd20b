// A page that its sheet shows lower than its template, on a screen too low for the whole sheet:
// it scrolls vertically through the rest, by its scroll bar, by the mouse wheel, and to every
// control that gets the focus, so that the keyboard reaches each control in view.
#pragma once

#include "toolkit/win32.h"

namespace toolkit {

// Where a property sheet shows its pages: the display area of its tab control, in the sheet's
// client coordinates; empty when it has no tab control.
RECT PageAreaOf(HWND sheet);

class PageScroller {
public:
    // The page's window exists, at its template's size (WM_INITDIALOG).
    void Attach(HWND page);
    // Makes the page no lower than the room its sheet's tab control leaves it, with a scroll bar
    // when that is less than its template's height.
    void FitToSheet();
    // Scrolls the window that has the focus into view when it is on the page.
    void ShowFocused(HWND focus);
    // The page's WM_VSCROLL and WM_MOUSEWHEEL while it scrolls; true when handled.
    bool Handle(UINT message, WPARAM wParam);

    bool Scrolls() const { return scrolls_; }
    int Position() const { return position_; }

private:
    int ViewHeight() const;
    int LineHeight() const;
    void ScrollTo(int position);

    HWND page_ = nullptr;
    int contentHeight_ = 0;
    int position_ = 0;
    bool scrolls_ = false;
};

}  // namespace toolkit
