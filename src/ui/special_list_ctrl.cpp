/*
 * Keeps its own copy of the rows and paints them from that copy when the list's owner passes on a
 * draw request. Attach comes first and sets up the columns; Show then replaces the rows and the
 * marked index together and hands the texts to the list view.
 */
#include "ui/special_list_ctrl.h"

namespace ui {

namespace {

// The gap between a column's edge and its text.
constexpr int kTextMargin = 4;

}  // namespace

void CSpecialListCtrl::Attach(HWND list, const std::vector<Column>& columns) {
    list_ = toolkit::ListView(list);
    if (list == nullptr) {
        return;
    }
    list_.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list, &client);
    const int width = client.right - client.left;
    for (const Column& column : columns) {
        // The shares are taken from the client width at this moment: 3 eighths of 400 pixels give
        // 150. The division rounds down, so the columns may end a few pixels short.
        list_.AddColumn(column.title, width * column.eighths / 8);
    }
}

void CSpecialListCtrl::Show(std::vector<std::vector<std::string>> rows, int marked) {
    rows_ = std::move(rows);
    marked_ = marked;
    if (list_.Window() != nullptr) {
        list_.SetRows(rows_);
    }
}

int CSpecialListCtrl::RowAt(POINT client) const {
    return list_.CellAt(client).row;
}

void CSpecialListCtrl::Draw(const DRAWITEMSTRUCT& item) const {
    // itemID is unsigned, so an index of -1 arrives as a huge value and is rejected here too.
    if (item.itemID >= rows_.size()) {
        return;
    }
    const bool marked = static_cast<int>(item.itemID) == marked_;
    HDC dc = item.hDC;
    FillRect(dc, &item.rcItem, GetSysColorBrush(marked ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const COLORREF oldColor =
        SetTextColor(dc, GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list_.Window(), WM_GETFONT, 0, 0)));
    RECT client{};
    GetClientRect(list_.Window(), &client);
    const std::vector<std::string>& cells = rows_[item.itemID];
    // Column positions are summed from the row's left edge, which lies left of the client area
    // once the list is scrolled sideways.
    int left = item.rcItem.left;
    for (int column = 0; column < list_.ColumnCount(); ++column) {
        const int width = list_.ColumnWidth(column);
        RECT cell{left, item.rcItem.top, left + width, item.rcItem.bottom};
        left += width;
        // Columns scrolled out of sight are skipped.
        if (cell.right <= client.left || cell.left >= client.right ||
            static_cast<std::size_t>(column) >= cells.size()) {
            continue;
        }
        cell.left += kTextMargin;
        cell.right -= kTextMargin;
        DrawTextA(dc, cells[static_cast<std::size_t>(column)].c_str(), -1, &cell,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // The device context is the caller's, so its font, mode and colour are put back.
    SelectObject(dc, oldFont);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
}

}  // namespace ui
