// CListButtonBar: the bar of the path list editor, laid over its group box: the group box's text
// at the left and four image buttons at the right (New, Delete, Move Up, Move Down, with
// tooltips) that act on a CListBoxEx.
#pragma once

#include <array>
#include <string>

#include "settings/list_box_ex.h"
#include "toolkit/win32.h"

namespace ui {

class CListButtonBar {
public:
    static constexpr int kButtons = 4;
    static constexpr int kNone = kButtons;
    // The buttons' tooltips, in the order of their images.
    static constexpr std::array<const char*, kButtons> kTips = {"New", "Delete", "Move Up",
                                                                "Move Down"};
    // Where the images begin, counted from the bar's right edge.
    static constexpr int kStripFromRight = 90;

    CListButtonBar() = default;
    ~CListButtonBar();
    CListButtonBar(const CListButtonBar&) = delete;
    CListButtonBar& operator=(const CListButtonBar&) = delete;

    // Lays the bar over groupBox, which it hides and whose text it shows, and connects it to the
    // model of list.
    bool Create(HWND groupBox, CListBoxEx& model, HWND list);
    void Destroy();
    HWND Window() const { return window_; }
    // A button's rectangle in the bar's client coordinates.
    RECT ButtonRect(int button) const { return buttons_[static_cast<std::size_t>(button)]; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Layout();
    void Paint();
    int HitTest(POINT point) const;
    void SetHot(int button);
    void Run(int button);

    HWND window_ = nullptr;
    HWND tooltip_ = nullptr;
    HWND list_ = nullptr;
    CListBoxEx* model_ = nullptr;
    std::string text_;
    HFONT font_ = nullptr;
    std::array<RECT, kButtons> buttons_{};
    int hot_ = kNone;
    int pressed_ = kNone;
    bool tracking_ = false;
};

}  // namespace ui
