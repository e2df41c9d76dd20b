// CSpCombo: the drop-down list that edits a cell of a list in place. Made on demand as a child of
// the list, hidden between edits; it opens over the cell with the cell's entry chosen.
#pragma once

#include <string>
#include <vector>

#include "toolkit/win32.h"

namespace ui {

class CSpCombo {
public:
    // Creates it, hidden, once.
    void Create(HWND parent, int id);
    HWND Window() const { return window_; }

    // The entries, in order, with selected chosen.
    void Fill(const std::vector<std::string>& entries, int selected);
    // Covers cell (parent coordinates), takes the focus and opens its list.
    void ShowOver(RECT cell);
    void Hide();
    // The text of the chosen entry.
    std::string Text() const;

private:
    HWND window_ = nullptr;
};

}  // namespace ui
