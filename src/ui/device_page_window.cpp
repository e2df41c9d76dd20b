#include "ui/device_page_window.h"

namespace ui {

void DevicePageWindow::OnCreated(HWND dialog) {
    HWND window = static_cast<HWND>(page_.CreateSelectionWindow(dialog));
    if (window == nullptr || !IsWindow(window)) {
        return;  // no catalogue, or one without a window: the page stays empty
    }
    // A top-level window becomes a child: the styles first, then the parent.
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    style &= ~static_cast<LONG_PTR>(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    style |= WS_CHILD | WS_BORDER;
    SetWindowLongPtrA(window, GWL_STYLE, style);
    // Transparent as the page asks, and a control parent so that Tab reaches its tree.
    SetWindowLongPtrA(window, GWL_EXSTYLE,
                      GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT |
                          WS_EX_CONTROLPARENT);
    SetParent(window, dialog);
    // The page's client area: the sheet's would reach under the tabs and buttons.
    RECT client{};
    GetClientRect(dialog, &client);
    SetWindowPos(window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    window_ = window;
    SetFocus(dialog);
}

void DevicePageWindow::OnDestroying(HWND dialog) {
    (void)dialog;
    window_ = nullptr;  // released, not destroyed: it goes with the page as its child
}

}  // namespace ui
