/*
 * Draws a bar with a caption and four image buttons, and turns mouse clicks on them into commands
 * for a list model. The buttons are no windows, only rectangles that Layout computes and that
 * painting, hit testing and the tooltips share. Mouse messages change hot_ and pressed_ and
 * invalidate the bar, and Paint shows the state from these two. A command runs when the left
 * button is released over the same image on which it was pressed.
 */
#include "ui/list_button_bar.h"

#include "toolkit/module.h"
#include "toolkit/window_controls.h"
#include "ui/button_strip.h"

namespace ui {

namespace {

constexpr const char* kClassName = "VexaListButtonBar";
constexpr int kButtonHeight = 20;

// The static is set up once, so the first call's outcome, a failure included, holds for all later
// bars. A class that already exists under this name counts as success.
bool RegisterBarClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSA bar{};
        bar.style = CS_HREDRAW | CS_VREDRAW;
        bar.lpfnWndProc = procedure;
        bar.hInstance = toolkit::ResourceModule();
        bar.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        bar.lpszClassName = kClassName;
        return RegisterClassA(&bar) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

}  // namespace

CListButtonBar::~CListButtonBar() {
    Destroy();
}

bool CListButtonBar::Create(HWND groupBox, CListBoxEx& model, HWND list) {
    if (!RegisterBarClass(Procedure)) {
        return false;
    }
    model_ = &model;
    list_ = list;
    HWND dialog = GetParent(groupBox);
    text_ = toolkit::WindowText(groupBox);
    font_ = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    RECT rect{};
    GetWindowRect(groupBox, &rect);
    // The bar becomes a child of the dialog, like the group box, so the screen rectangle is turned
    // into the dialog's coordinates. The RECT is passed as two points.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    window_ = CreateWindowExA(0, kClassName, text_.c_str(), WS_CHILD | WS_VISIBLE, rect.left,
                              rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                              nullptr, toolkit::ResourceModule(), this);
    if (window_ == nullptr) {
        return false;
    }
    // Hidden only once the bar exists, so that a failed creation leaves the group box in view.
    ShowWindow(groupBox, SW_HIDE);

    tooltip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, toolkit::ResourceModule(), nullptr);
    // The rectangles have to be ready before they are copied into the tools below.
    Layout();
    for (int i = 0; i < kButtons; ++i) {
        TOOLINFOA tool{};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        // With TTF_SUBCLASS the tooltip watches the bar's mouse messages by itself, so Handle need
        // not relay them. The index in uId is how Layout finds the tool again.
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = static_cast<UINT_PTR>(i);
        tool.rect = buttons_[static_cast<std::size_t>(i)];
        tool.lpszText = const_cast<char*>(kTips[static_cast<std::size_t>(i)]);
        SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    return true;
}

// Can be called again, as the destructor does, because both handles are cleared. IsWindow covers
// windows that have already gone along with the dialog.
void CListButtonBar::Destroy() {
    if (tooltip_ != nullptr && IsWindow(tooltip_)) {
        DestroyWindow(tooltip_);
    }
    tooltip_ = nullptr;
    if (window_ != nullptr && IsWindow(window_)) {
        // Cuts the link to the object first, so the messages sent during destruction go to
        // DefWindowProcA and not to Handle.
        SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    window_ = nullptr;
}

void CListButtonBar::Layout() {
    RECT client{};
    GetClientRect(window_, &client);
    // In a bar 300 wide and 24 high, the strip starts at 300 - 90 = 210 and its top is (24 - 20) /
    // 2 = 2. Neighbours share an edge, but PtInRect leaves out the right and bottom edges, so a
    // point falls in one button at most.
    const int left = client.right - kStripFromRight;
    const int top = (client.bottom - kButtonHeight) / 2;
    for (int i = 0; i < kButtons; ++i) {
        buttons_[static_cast<std::size_t>(i)] = {left + i * kButtonImageWidth, top,
                                                 left + (i + 1) * kButtonImageWidth,
                                                 top + kButtonHeight};
    }
    if (tooltip_ != nullptr) {
        for (int i = 0; i < kButtons; ++i) {
            TOOLINFOA tool{};
            tool.cbSize = TTTOOLINFOA_V2_SIZE;
            tool.hwnd = window_;
            tool.uId = static_cast<UINT_PTR>(i);
            tool.rect = buttons_[static_cast<std::size_t>(i)];
            SendMessageA(tooltip_, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

void CListButtonBar::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    RECT client{};
    GetClientRect(window_, &client);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ oldFont = font_ != nullptr ? SelectObject(dc, font_) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT textRect = client;
    textRect.left += 2;
    textRect.right = client.right - kStripFromRight - 4;
    DrawTextA(dc, text_.c_str(), -1, &textRect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
    DrawButtonStrip(dc, buttons_[0].left, buttons_[0].top, face);
    // A pressed button keeps its edge while the cursor is off it: raised then, sunken again when
    // the cursor returns. Without a press, the button under the cursor gets a raised edge.
    const int shown = pressed_ != kNone ? pressed_ : hot_;
    if (shown != kNone) {
        RECT edge = buttons_[static_cast<std::size_t>(shown)];
        const bool down = pressed_ != kNone && hot_ == pressed_;
        DrawEdge(dc, &edge, down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    EndPaint(window_, &paint);
}

// kNone equals kButtons, one past the last index, so a result must be compared with it before it
// is used on buttons_.
int CListButtonBar::HitTest(POINT point) const {
    for (int i = 0; i < kButtons; ++i) {
        if (PtInRect(&buttons_[static_cast<std::size_t>(i)], point)) {
            return i;
        }
    }
    return kNone;
}

void CListButtonBar::SetHot(int button) {
    // Mouse moves come in a stream, so only a change of button causes a repaint.
    if (button != hot_) {
        hot_ = button;
        InvalidateRect(window_, nullptr, FALSE);
    }
}

void CListButtonBar::Run(int button) {
    if (model_ == nullptr) {
        return;
    }
    model_->OnBarCommand(button);
    // New leaves the focus in the editor it opened; the others give it to the list.
    if (!model_->Editing()) {
        SetFocus(list_);
    }
}

LRESULT CALLBACK CListButtonBar::Procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        auto* bar = static_cast<CListButtonBar*>(creation->lpCreateParams);
        // Set here because CreateWindowExA sends further messages before it returns, and their
        // handlers use window_. Messages ahead of WM_NCCREATE find no object and get the default
        // handling.
        bar->window_ = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar));
    }
    auto* bar = reinterpret_cast<CListButtonBar*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (bar == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    return bar->Handle(message, wParam, lParam);
}

LRESULT CListButtonBar::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_ERASEBKGND:
            // Says that the background is done; Paint fills it, and erasing it here as well would
            // flicker.
            return 1;
        case WM_SIZE:
            Layout();
            return 0;
        case WM_MOUSEMOVE:
            if (!tracking_) {
                TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_, 0};
                // A request yields one WM_MOUSELEAVE and is then spent, so tracking_ is cleared
                // there and the next move asks again.
                tracking_ = TrackMouseEvent(&track) != FALSE;
            }
            SetHot(HitTest(point));
            return 0;
        case WM_MOUSELEAVE:
            tracking_ = false;
            SetHot(kNone);
            return 0;
        case WM_LBUTTONDOWN:
            pressed_ = HitTest(point);
            hot_ = pressed_;
            if (pressed_ != kNone) {
                // With the capture, moves and the release arrive even when the cursor has left the
                // bar.
                SetCapture(window_);
            }
            InvalidateRect(window_, nullptr, FALSE);
            return 0;
        case WM_LBUTTONUP: {
            // ReleaseCapture sends WM_CAPTURECHANGED at once, and that handler drops a press. The
            // button is therefore saved and pressed_ cleared beforehand.
            const int pressed = pressed_;
            pressed_ = kNone;
            if (GetCapture() == window_) {
                ReleaseCapture();
            }
            InvalidateRect(window_, nullptr, FALSE);
            if (pressed != kNone && HitTest(point) == pressed) {
                Run(pressed);
            }
            return 0;
        }
        case WM_CAPTURECHANGED:
            // Another window took the capture during a press, so the press is dropped without a
            // command.
            if (pressed_ != kNone) {
                pressed_ = kNone;
                InvalidateRect(window_, nullptr, FALSE);
            }
            return 0;
        default:
            return DefWindowProcA(window_, message, wParam, lParam);
    }
}

}  // namespace ui
