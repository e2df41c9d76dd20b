#include "ui/window_extensions.h"

#include "toolkit/window_extension.h"
#include "ui/debug_page_window.h"
#include "ui/hardware_panel_window.h"
#include "ui/storage_list_window.h"
#include "ui/typed_extension.h"

namespace ui {

void RegisterWindowExtensions() {
    static const bool registered = [] {
        // One toolkit::RegisterWindowExtension(templateId, factory) per template that has one.
        RegisterExtensionFor<CDebugPage, DebugPageWindow>(CDebugPage::kTemplate);
        RegisterExtensionFor<CHardwarePanel, HardwarePanelWindow>(CHardwarePanel::kTemplate);
        RegisterExtensionFor<CSimulatorPanel, StorageListWindow>(CSimulatorPanel::kTemplate);
        return true;
    }();
    (void)registered;
}

}  // namespace ui
