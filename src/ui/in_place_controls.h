// CInPlaceEdit and CInPlaceButton: the editor that a CListBoxEx shows over the item being edited,
// and the small "..." button beside it. Both are children of the list and report to it with one
// registered message, "ipc_CtrlMsg"; when the list answers nonzero, the control hides itself and
// gives the focus back to the list.
#pragma once

#include <string>

#include "toolkit/win32.h"
#include "toolkit/window_subclass.h"

namespace ui {

// What an in-place control reports (lParam of the "ipc_CtrlMsg" message, wParam 0).
struct InPlaceCtrlMsg {
    HWND sender;         // the editor's window; null for the button
    int code;            // 1 a key, 2 the button was clicked, 3 the focus left
    UINT_PTR parameter;  // the key (1), the button's control id (2), the window given the focus (3)
    int x;               // the cursor, in screen coordinates
    int y;
};

// The registered message's number.
UINT InPlaceControlMessage();

// The subclassing both controls share: a control of a system class whose messages come here
// first.
class InPlaceControl {
public:
    InPlaceControl() = default;
    virtual ~InPlaceControl();
    InPlaceControl(const InPlaceControl&) = delete;
    InPlaceControl& operator=(const InPlaceControl&) = delete;

    HWND Window() const { return window_; }
    bool Shown() const { return window_ != nullptr && IsWindowVisible(window_) != FALSE; }
    // Shows the control over rect, in the owner's client coordinates.
    void ShowAt(const RECT& rect);
    // Hides it; the owner takes the focus when the control had it, unless the focus is on its
    // way elsewhere already.
    void Hide();
    void Destroy();

protected:
    bool Create(HWND owner, const char* className, const char* text, DWORD style, int id);
    // Sends a report to the owner; true when the owner wants the control hidden.
    bool Report(HWND sender, int code, UINT_PTR parameter);
    // The focus leaves: reports it when the control is shown, and hides it if asked to.
    void ReportFocusLoss(HWND sender, HWND gaining);
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    HWND owner_ = nullptr;

private:
    HWND window_ = nullptr;
    toolkit::WindowSubclass subclass_;
    bool losingFocus_ = false;
};

class CInPlaceEdit final : public InPlaceControl {
public:
    // Creates the hidden editor, in the owner's font, with a 2-pixel left margin.
    bool Create(HWND owner, int id);
    // Shows it over rect with text, all of it selected, and gives it the focus.
    void Show(const RECT& rect, const std::string& text);
    std::string Text() const;
    // Puts text in, the caret after it, and gives it the focus.
    void PutText(const std::string& text);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CInPlaceButton final : public InPlaceControl {
public:
    static constexpr const char* kText = "...";
    bool Create(HWND owner, int id);
    // The owner heard of a click (WM_COMMAND from the button): reports code 2.
    void OnClicked();

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool reportingClick_ = false;
    int id_ = 0;
};

}  // namespace ui
