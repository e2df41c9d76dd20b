// The device page in its window (the extension of template 1077): the catalogue's selection
// window adopted as a child of the page.
#pragma once

#include "settings/device_page.h"
#include "toolkit/window_extension.h"

namespace ui {

class DevicePageWindow final : public toolkit::WindowExtension {
public:
    explicit DevicePageWindow(CDevicePage& page) : page_(page) {}

    void OnCreated(HWND dialog) override;
    void OnDestroying(HWND dialog) override;

private:
    CDevicePage& page_;
    HWND window_ = nullptr;
};

}  // namespace ui
