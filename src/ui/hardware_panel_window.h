// The hardware panel in its window (the extension of template 1020): the driver list drawn by
// CSpecialListCtrl from the panel's rows, its clicks and double-clicks passed to the panel.
#pragma once

#include "settings/hardware_panel.h"
#include "toolkit/window_extension.h"
#include "ui/special_list_ctrl.h"

namespace ui {

class HardwarePanelWindow final : public toolkit::WindowExtension, public RowsDisplay {
public:
    explicit HardwarePanelWindow(CHardwarePanel& panel) : panel_(panel) {}

    void OnCreated(HWND dialog) override;
    bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                   INT_PTR& result) override;
    void OnDestroying(HWND dialog) override;
    void RowsChanged() override;

private:
    CHardwarePanel& panel_;
    CSpecialListCtrl list_;
};

}  // namespace ui
