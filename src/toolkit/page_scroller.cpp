#include "toolkit/page_scroller.h"

#include "settings/sheet_placement.h"
#include "toolkit/window_controls.h"

namespace toolkit {

RECT PageAreaOf(HWND sheet) {
    RECT area{};
    HWND tab = sheet != nullptr ? PropSheet_GetTabControl(sheet) : nullptr;
    if (tab != nullptr) {
        GetClientRect(tab, &area);
        TabCtrl_AdjustRect(tab, FALSE, &area);
        MapWindowPoints(tab, sheet, reinterpret_cast<POINT*>(&area), 2);
    }
    return area;
}

void PageScroller::Attach(HWND page) {
    page_ = page;
    RECT client{};
    GetClientRect(page, &client);
    contentHeight_ = client.bottom - client.top;
}

void PageScroller::FitToSheet() {
    HWND sheet = page_ != nullptr ? GetParent(page_) : nullptr;
    const RECT display = PageAreaOf(sheet);
    if (display.bottom <= display.top) {
        return;
    }
    const RECT rect = RectIn(sheet, page_);
    const int room = display.bottom - rect.top;
    // A page stretched to the sheet's largest one would still cover the moved buttons.
    if (rect.bottom - rect.top > room) {
        SetWindowPos(page_, nullptr, 0, 0, rect.right - rect.left, room,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (room >= contentHeight_ || scrolls_) {
        return;
    }
    scrolls_ = true;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = contentHeight_ - 1;
    info.nPage = static_cast<UINT>(room);
    info.nPos = 0;
    SetScrollInfo(page_, SB_VERT, &info, TRUE);
    ShowScrollBar(page_, SB_VERT, TRUE);
}

void PageScroller::ShowFocused(HWND focus) {
    if (!scrolls_ || focus == nullptr || !IsChild(page_, focus)) {
        return;
    }
    const RECT rect = RectIn(page_, focus);
    ScrollTo(ScrollToShow(position_, ViewHeight(), contentHeight_, rect.top + position_,
                          rect.bottom + position_));
}

bool PageScroller::Handle(UINT message, WPARAM wParam) {
    if (!scrolls_) {
        return false;
    }
    if (message == WM_MOUSEWHEEL) {
        const int notches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        ScrollTo(position_ - notches * 3 * LineHeight());
        return true;
    }
    if (message != WM_VSCROLL) {
        return false;
    }
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            ScrollTo(position_ - LineHeight());
            break;
        case SB_LINEDOWN:
            ScrollTo(position_ + LineHeight());
            break;
        case SB_PAGEUP:
            ScrollTo(position_ - ViewHeight());
            break;
        case SB_PAGEDOWN:
            ScrollTo(position_ + ViewHeight());
            break;
        case SB_TOP:
            ScrollTo(0);
            break;
        case SB_BOTTOM:
            ScrollTo(contentHeight_);
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_TRACKPOS;
            if (GetScrollInfo(page_, SB_VERT, &info)) {
                ScrollTo(info.nTrackPos);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

int PageScroller::ViewHeight() const {
    RECT client{};
    GetClientRect(page_, &client);
    return client.bottom - client.top;
}

// A line of the page's text: the height of its edits, 12 dialog units.
int PageScroller::LineHeight() const {
    RECT line{0, 0, 0, 12};
    MapDialogRect(page_, &line);
    return line.bottom > 0 ? line.bottom : 16;
}

void PageScroller::ScrollTo(int position) {
    position = ClampScroll(position, ViewHeight(), contentHeight_);
    if (position == position_) {
        return;
    }
    ScrollWindowEx(page_, 0, position_ - position, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    position_ = position;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position_;
    SetScrollInfo(page_, SB_VERT, &info, TRUE);
}

}  // namespace toolkit
