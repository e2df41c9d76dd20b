#include "ui/window_extensions.h"

#include "toolkit/window_extension.h"
#include "ui/debug_page_window.h"
#include "ui/device_page_window.h"
#include "ui/hardware_panel_window.h"
#include "ui/storage_list_window.h"
#include "ui/target_page_window.h"
#include "ui/typed_extension.h"

namespace ui {

void RegisterWindowExtensions() {
    static const bool registered = [] {
        RegisterExtensionFor<CDebugPage, DebugPageWindow>(CDebugPage::kTemplate);
        RegisterExtensionFor<CHardwarePanel, HardwarePanelWindow>(CHardwarePanel::kTemplate);
        RegisterExtensionFor<CSimulatorPanel, StorageListWindow>(CSimulatorPanel::kTemplate);
        RegisterExtensionFor<CDevicePage, DevicePageWindow>(CDevicePage::kTemplate);
        RegisterExtensionFor<CTargetPage, TargetPageWindow>(CTargetPage::kTemplate);
        return true;
    }();
    (void)registered;
}

}  // namespace ui
