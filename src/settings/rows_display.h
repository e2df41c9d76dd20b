// A list whose rows a dialog's logic keeps and a window shows: a list view with columns, which
// the Controls interface does not reach. The logic tells the window whenever the rows, the cell
// texts or the marked row have changed; the window then shows them again.
#pragma once

class RowsDisplay {
public:
    virtual ~RowsDisplay() = default;
    virtual void RowsChanged() = 0;
};
