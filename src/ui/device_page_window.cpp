#include "ui/device_page_window.h"

#include "settings/device_page.h"

namespace ui {
namespace {

class DevicePageWindow : public toolkit::WindowExtension {
public:
    explicit DevicePageWindow(CDevicePage& page) : page_(page) {}

    void OnCreated(HWND dialog) override {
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
        SetWindowLongPtrA(
            window, GWL_EXSTYLE,
            GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_TRANSPARENT | WS_EX_CONTROLPARENT);
        SetParent(window, dialog);
        // The page's client area: the sheet's would reach under the tabs and buttons.
        RECT client{};
        GetClientRect(dialog, &client);
        SetWindowPos(window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                     SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        window_ = window;
        SetFocus(dialog);
    }

    void OnDestroying(HWND dialog) override {
        (void)dialog;
        window_ = nullptr;  // released, not destroyed: it goes with the page as its child
    }

private:
    CDevicePage& page_;
    HWND window_ = nullptr;
};

}  // namespace

std::unique_ptr<toolkit::WindowExtension> MakeDevicePageWindow(DialogLogic& logic) {
    auto* page = dynamic_cast<CDevicePage*>(&logic);
    if (page == nullptr) {
        return nullptr;
    }
    return std::make_unique<DevicePageWindow>(*page);
}

}  // namespace ui
