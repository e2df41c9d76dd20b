#include "ui/list_box_window.h"

#include <cstdint>
#include <vector>

#include "toolkit/window_controls.h"

namespace ui {

namespace {

constexpr int kTextIndent = 8;

ListRect ToListRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

RECT ToRect(const ListRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The brush of the insertion mark: every other pixel.
HBRUSH MakeHalftoneBrush() {
    // One WORD per row, because CreateBitmap wants rows padded to 16 bits; only 8 bits of each are
    // used. 0x55 and 0xAA are each other's complement, which shifts every second row by one pixel.
    const WORD pattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 1, pattern);
    HBRUSH brush = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
    return brush;
}

}  // namespace

ListBoxExWindow::ListBoxExWindow(CListBoxEx& model, HWND list) : model_(model), list_(list) {
    // The drag list first, so that this object sees the list's messages before it does.
    dragListMessage_ = RegisterWindowMessageA("commctrl_DragListMsg");
    MakeDragList(list_);
    subclass_.Attach(list_, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Handle(message, wParam, lParam);
    });
    SendMessageA(list_, LB_SETITEMHEIGHT, 0, MAKELPARAM(ItemHeight(), 0));
    editor_.Create(list_, kEditorId);
    button_.Create(list_, kButtonId);
}

ListBoxExWindow::~ListBoxExWindow() {
    editor_.Destroy();
    button_.Destroy();
    subclass_.Detach();
}

int ListBoxExWindow::ItemHeight() const {
    HDC dc = GetDC(list_);
    // A DC from GetDC starts with the system font, so the list's own font is selected before
    // measuring and the old one put back before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list_, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(list_, dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// LB_ITEMFROMPOINT gives the nearest item, even for a point in the blank space below the last one,
// so the item's rectangle is checked too. With three items 13 pixels high, a point at y = 50
// yields item 2, whose rectangle ends at 39, and the result is -1.
int ListBoxExWindow::ItemAt(POINT point) const {
    const LRESULT found = SendMessageA(list_, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    if (HIWORD(found) != 0) {
        return -1;
    }
    const int item = LOWORD(found);
    RECT rect{};
    if (SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(&rect)) == LB_ERR ||
        !PtInRect(&rect, point)) {
        return -1;
    }
    return item;
}

InPlaceEditorPlace ListBoxExWindow::EditorPlace() const {
    RECT item{};
    SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(model_.EditedIndex()),
                 reinterpret_cast<LPARAM>(&item));
    return PlaceInPlaceEditor(ToListRect(item), model_.ShowsBrowseButton());
}

// Moves the controls with ShowAt and not with Show, which would replace the text, select it all
// and take the focus in the middle of an edit.
void ListBoxExWindow::PlaceEditor() {
    const InPlaceEditorPlace place = EditorPlace();
    editor_.ShowAt(ToRect(place.editor));
    if (model_.ShowsBrowseButton()) {
        button_.ShowAt(ToRect(place.button));
    }
}

void ListBoxExWindow::ItemsChanged() {
    if (model_.Editing() && editor_.Shown()) {
        PlaceEditor();  // the list may have scrolled
    }
}

void ListBoxExWindow::SelectionChanged() {
    ItemsChanged();
}

void ListBoxExWindow::EditorOpened() {
    // Selecting scrolls the item into view, so this comes before EditorPlace reads its rectangle;
    // the other way round the editor could open at the old position.
    SendMessageA(list_, LB_SETCURSEL, static_cast<WPARAM>(model_.EditedIndex()), 0);
    const InPlaceEditorPlace place = EditorPlace();
    if (model_.ShowsBrowseButton()) {
        button_.ShowAt(ToRect(place.button));
    }
    editor_.Show(ToRect(place.editor), model_.EditorText());
}

void ListBoxExWindow::EditorTextPut() {
    editor_.PutText(model_.EditorText());
}

void ListBoxExWindow::EditorClosed() {
    editor_.Hide();
    button_.Hide();
    InvalidateRect(list_, nullptr, TRUE);
}

void ListBoxExWindow::DrawItem(const DRAWITEMSTRUCT& item) {
    // An item id of -1 is sent for an empty list. A change of the focus alone is skipped as well,
    // since the focus rectangle here follows the selection.
    if (item.itemID == static_cast<UINT>(-1) ||
        (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) {
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    RECT rect = item.rcItem;
    FillRect(item.hDC, &rect, GetSysColorBrush(selected ? COLOR_ACTIVECAPTION : COLOR_WINDOW));
    const LRESULT length = SendMessageA(list_, LB_GETTEXTLEN, item.itemID, 0);
    // LB_GETTEXTLEN leaves out the terminating null, hence the extra byte: a length of 3 takes 4.
    // An empty text or LB_ERR leaves a single null, which draws nothing.
    std::vector<char> text(length > 0 ? static_cast<std::size_t>(length) + 1 : 1, '\0');
    if (length > 0) {
        SendMessageA(list_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    }
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = rect;
    textRect.left += kTextIndent;
    // DT_PATH_ELLIPSIS shortens a long path in the middle and keeps what follows the last
    // backslash as far as it fits; DT_NOPREFIX keeps an ampersand as it is.
    DrawTextA(item.hDC, text.data(), -1, &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_PATH_ELLIPSIS);
    if (selected) {
        // DrawFocusRect inverts, so it relies on the fill above having wiped any earlier
        // rectangle.
        DrawFocusRect(item.hDC, &rect);
    }
}

// A second call with the same item restores the pixels, provided that dragged_ and the scroll
// position are unchanged, as both decide where the mark lies. The dragged item itself gets no
// mark.
void ListBoxExWindow::InvertMark(int item) {
    if (item < 0 || item == dragged_) {
        return;
    }
    RECT rect{};
    SendMessageA(list_, LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    RECT client{};
    GetClientRect(list_, &client);
    // Above the item when the dragged one comes from below, else below it.
    const int y = item < dragged_ ? rect.top : rect.bottom;
    const int right = client.right - 2;
    HDC dc = GetDC(list_);
    HBRUSH brush = MakeHalftoneBrush();
    HGDIOBJ old = SelectObject(dc, brush);
    // The pieces must not overlap, or the shared pixels would be inverted back. With y = 26 the
    // bar covers rows 25 and 26, the upper end pieces 21 to 24 and the lower ones 27 to 30.
    PatBlt(dc, 0, y - 1, client.right, 2, PATINVERT);
    for (int x : {0, right}) {
        PatBlt(dc, x, y - 5, 2, 4, PATINVERT);
        PatBlt(dc, x, y + 1, 2, 4, PATINVERT);
    }
    SelectObject(dc, old);
    DeleteObject(brush);
    ReleaseDC(list_, dc);
}

void ListBoxExWindow::ShowMark(int item) {
    if (item == mark_) {
        return;
    }
    InvertMark(mark_);
    mark_ = item;
    // Finishes pending painting before the new mark goes on. A later repaint would wipe part of
    // the mark, and inverting it again would then leave remains.
    UpdateWindow(list_);
    InvertMark(mark_);
}

LRESULT ListBoxExWindow::OnDragList(const DRAGLISTINFO& info) {
    switch (info.uNotification) {
        case DL_BEGINDRAG:
            dragged_ = model_.CanStartDrag() ? LBItemFromPt(list_, info.ptCursor, FALSE) : -1;
            mark_ = -1;
            // FALSE refuses the drag, so nothing starts when the model forbids it or no item is
            // under the cursor.
            return dragged_ >= 0 ? TRUE : FALSE;
        case DL_DRAGGING: {
            // Taken away first: the list may scroll under the mark.
            InvertMark(mark_);
            mark_ = -1;
            // TRUE lets the list scroll when the cursor is above or below it, so the item is
            // looked up before the mark is drawn again.
            const int item = LBItemFromPt(list_, info.ptCursor, TRUE);
            ShowMark(item);
            return item >= 0 ? DL_MOVECURSOR : DL_STOPCURSOR;
        }
        case DL_DROPPED: {
            // Has to come before dragged_ is reset, since InvertMark needs it to find the mark it
            // removes.
            ShowMark(-1);
            int item = LBItemFromPt(list_, info.ptCursor, FALSE);
            if (item < 0) {
                // Dropped below the last item: to the end.
                POINT point = info.ptCursor;
                ScreenToClient(list_, &point);
                RECT client{};
                GetClientRect(list_, &client);
                const int count = static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0));
                // A drop in the list's blank space counts as one on the last item, index 3 of 4. A
                // drop outside the list leaves item at -1, and nothing moves.
                if (PtInRect(&client, point) && count > 0) {
                    item = count - 1;
                }
            }
            if (dragged_ >= 0 && item >= 0) {
                model_.MoveItem(dragged_, item);
            }
            dragged_ = -1;
            return 0;
        }
        case DL_CANCELDRAG:
            ShowMark(-1);
            dragged_ = -1;
            return 0;
        default:
            return 0;
    }
}

bool ListBoxExWindow::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const UINT id = static_cast<UINT>(GetDlgCtrlID(list_));
    if (message == WM_DRAWITEM && wParam == id) {
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_MEASUREITEM && wParam == id) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = static_cast<UINT>(ItemHeight());
        result = TRUE;
        return true;
    }
    // RegisterWindowMessageA gives 0 on failure, which is also the number of WM_NULL, hence the
    // second test. All drag lists under one parent share the message, so hWnd tells whose it is.
    if (message == dragListMessage_ && dragListMessage_ != 0) {
        const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
        if (info != nullptr && info->hWnd == list_) {
            result = OnDragList(*info);
            return true;
        }
    }
    return false;
}

LRESULT ListBoxExWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_KEYDOWN:
            if (model_.OnKey(static_cast<int>(wParam), false)) {
                return 0;
            }
            break;
        case WM_SYSKEYDOWN:
            if (model_.OnKey(static_cast<int>(wParam), true)) {
                return 0;
            }
            break;
        case WM_LBUTTONDOWN: {
            const int item = ItemAt(point);
            if (item >= 0) {
                model_.Select(item);
            } else {
                model_.CommitEdit();
            }
            break;
        }
        case WM_LBUTTONDBLCLK:
            if (ItemAt(point) < 0) {
                return 0;  // below the items: no double-click for the dialog
            }
            break;
        case WM_COMMAND:
            if (LOWORD(wParam) == kEditorId && HIWORD(wParam) == EN_CHANGE) {
                // The message comes once the editor holds its text: its box takes the focus.
                const std::vector<std::uint32_t> refused =
                    toolkit::RemoveUnstorableText(editor_.Window());
                model_.SetEditorText(editor_.Text());
                toolkit::ShowUnstorableTextMessage(refused, GetParent(list_));
                return 0;
            }
            if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
                button_.OnClicked();
                return 0;
            }
            break;
        case WM_VSCROLL:
        case WM_MOUSEWHEEL: {
            const LRESULT result = subclass_.Next(message, wParam, lParam);
            ItemsChanged();
            return result;
        }
        default:
            break;
    }
    if (message == InPlaceControlMessage() && lParam != 0) {
        const auto& record = *reinterpret_cast<const InPlaceCtrlMsg*>(lParam);
        const HWND gaining = reinterpret_cast<HWND>(record.parameter);
        InPlaceNotification notification;
        notification.code = record.code;
        notification.key = static_cast<int>(record.parameter);
        notification.focusToEditor =
            gaining != nullptr && (gaining == editor_.Window() || gaining == button_.Window());
        return model_.OnNotification(notification) ? 1 : 0;
    }
    return subclass_.Next(message, wParam, lParam);
}

}  // namespace ui
