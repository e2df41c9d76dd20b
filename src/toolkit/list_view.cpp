/*
 * Wraps the list control's window messages in calls with plain rows, columns and texts. No
 * contents are cached: counts, widths, texts and rectangles are asked of the control each time, so
 * they follow changes made elsewhere. Columns are added before cells can be hit, because CellAt
 * checks its result against the column count and then against CellRect.
 */
#include "toolkit/list_view.h"

namespace toolkit {

void ListView::AddExtendedStyle(DWORD style) {
    // The first style is the mask of bits to change, the second their values; passing the same
    // bits twice sets them and leaves the other styles alone.
    SendMessageA(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, style, style);
}

void ListView::AddColumn(const std::string& title, int width) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    column.fmt = LVCFMT_LEFT;
    column.cx = width;
    column.pszText = const_cast<char*>(title.c_str());
    // The current count serves as the index, so the new column goes behind the existing ones: with
    // two columns present it becomes column 2.
    SendMessageA(window_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(ColumnCount()),
                 reinterpret_cast<LPARAM>(&column));
}

int ListView::ColumnCount() const {
    // Report view keeps its columns in a header control, whose items are counted; without a header
    // the count is 0.
    HWND header = reinterpret_cast<HWND>(SendMessageA(window_, LVM_GETHEADER, 0, 0));
    return header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int ListView::ColumnWidth(int column) const {
    return static_cast<int>(SendMessageA(window_, LVM_GETCOLUMNWIDTH, column, 0));
}

void ListView::SetRows(const std::vector<std::vector<std::string>>& rows) {
    // Drawing is off while the rows are replaced, which avoids a repaint per cell; it must be
    // turned on again and the window invalidated at the end.
    SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            LVITEMA item{};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(r);
            item.iSubItem = static_cast<int>(c);
            item.pszText = const_cast<char*>(rows[r][c].c_str());
            // Column 0 creates the item and later columns fill in its texts, so a row needs at
            // least one cell. For row 2, cell 0 is inserted at iItem 2, and cell 1 is set with 2
            // as wParam.
            SendMessageA(window_, c == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, c == 0 ? 0 : r,
                         reinterpret_cast<LPARAM>(&item));
        }
    }
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(window_, nullptr, TRUE);
}

int ListView::RowCount() const {
    return static_cast<int>(SendMessageA(window_, LVM_GETITEMCOUNT, 0, 0));
}

std::string ListView::CellText(int row, int column) const {
    char text[1024] = "";
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    // The size includes the terminating zero, so a longer text is cut to 1023 characters.
    item.cchTextMax = sizeof text;
    SendMessageA(window_, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    return text;
}

ListView::Cell ListView::CellAt(POINT client) const {
    LVHITTESTINFO hit{};
    hit.pt = client;
    SendMessageA(window_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if (hit.iItem < 0 || hit.iSubItem < 0 || hit.iSubItem >= ColumnCount()) {
        return {};
    }
    // Beside the last column a row is hit, but no cell.
    const RECT cell = CellRect(hit.iItem, hit.iSubItem);
    if (!PtInRect(&cell, client)) {
        return {};
    }
    return {hit.iItem, hit.iSubItem};
}

RECT ListView::CellRect(int row, int column) const {
    RECT rect{};
    // LVM_GETSUBITEMRECT reads its input from the rectangle that it then overwrites: the column
    // from top, the wanted part from left.
    rect.top = column;
    // The rectangle of column 0 with LVIR_BOUNDS is the whole row; its label is the cell.
    rect.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
    if (!SendMessageA(window_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                      reinterpret_cast<LPARAM>(&rect))) {
        return RECT{};
    }
    return rect;
}

void ListView::Select(int row) {
    LVITEMA item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = 0;
    // Item -1 addresses all items, so the old selection and focus are cleared before row gets
    // them. With a negative row the work ends there.
    SendMessageA(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                 reinterpret_cast<LPARAM>(&item));
    if (row < 0) {
        return;
    }
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
    // FALSE asks for the whole row to be visible; a partly visible one is scrolled too.
    SendMessageA(window_, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

}  // namespace toolkit
