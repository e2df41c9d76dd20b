// A list control in report view (comctl32's SysListView32) as the settings' lists use it: columns,
// rows of texts, the cell at a point and a cell's rectangle. Thin: it holds the window only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/win32.h"

namespace toolkit {

class ListView {
public:
    ListView() = default;
    explicit ListView(HWND window) : window_(window) {}

    HWND Window() const { return window_; }

    void AddExtendedStyle(DWORD style);
    void AddColumn(const std::string& title, int width);
    int ColumnCount() const;
    int ColumnWidth(int column) const;

    // Replaces every row by these: each one's cell texts, left to right.
    void SetRows(const std::vector<std::vector<std::string>>& rows);
    int RowCount() const;
    std::string CellText(int row, int column) const;

    // The cell at a point of the client area: its row and column, -1 each outside any.
    struct Cell {
        int row = -1;
        int column = -1;
    };
    Cell CellAt(POINT client) const;
    // A cell's rectangle in client coordinates (empty for a cell that does not exist).
    RECT CellRect(int row, int column) const;

    // Makes row the selected one (none for -1) and scrolls it into view.
    void Select(int row);

private:
    HWND window_ = nullptr;
};

}  // namespace toolkit
