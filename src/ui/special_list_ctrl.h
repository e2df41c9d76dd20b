// CSpecialListCtrl: the hardware panel's list of registered drivers, a report view that draws its
// rows itself, whole rows only: the marked row (the driver chosen) in the highlight colours,
// every other row in the window's colours, whatever the list's own selection is.
#pragma once

#include <string>
#include <vector>

#include "toolkit/list_view.h"

namespace ui {

class CSpecialListCtrl {
public:
    // Takes the list of the template (report view, drawn by its owner), with its columns: each
    // one's title and share of the width in eighths.
    struct Column {
        const char* title;
        int eighths;
    };
    void Attach(HWND list, const std::vector<Column>& columns);
    HWND Window() const { return list_.Window(); }

    // The rows' cell texts, and the marked row (-1 for none).
    void Show(std::vector<std::vector<std::string>> rows, int marked);
    // The row at a point of the client area, -1 for none.
    int RowAt(POINT client) const;

    // Paints one row (WM_DRAWITEM of the list's owner).
    void Draw(const DRAWITEMSTRUCT& item) const;

private:
    toolkit::ListView list_;
    std::vector<std::vector<std::string>> rows_;
    int marked_ = -1;
};

}  // namespace ui
