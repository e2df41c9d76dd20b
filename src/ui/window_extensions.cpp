/*
 * Ties dialog templates to the code that works on their windows, by registering a factory with the
 * toolkit for each template listed. Six entries pair one logic class with one extension class; the
 * two parameter pages go through MakeThreeStateChecks, which may decline.
 */
#include "ui/window_extensions.h"

#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/path_list_dialog.h"
#include "toolkit/window_extension.h"
#include "ui/debug_page_window.h"
#include "ui/device_page_window.h"
#include "ui/hardware_panel_window.h"
#include "ui/path_list_dialog_window.h"
#include "ui/storage_list_window.h"
#include "ui/target_page_window.h"
#include "ui/three_state_checks.h"
#include "ui/typed_extension.h"

namespace ui {

void RegisterWindowExtensions() {
    // The initialiser of a local static runs once, even if several threads call, so later calls
    // register nothing.
    static const bool registered = [] {
        RegisterExtensionFor<CDebugPage, DebugPageWindow>(CDebugPage::kTemplate);
        RegisterExtensionFor<CHardwarePanel, HardwarePanelWindow>(CHardwarePanel::kTemplate);
        RegisterExtensionFor<CSimulatorPanel, StorageListWindow>(CSimulatorPanel::kTemplate);
        RegisterExtensionFor<CDevicePage, DevicePageWindow>(CDevicePage::kTemplate);
        RegisterExtensionFor<CTargetPage, TargetPageWindow>(CTargetPage::kTemplate);
        RegisterExtensionFor<CPathListDlg, PathListDialogWindow>(CPathListDlg::kTemplate);
        // RegisterExtensionFor would not do here: it tests the class of the logic alone, while
        // these pages get an extension only if ThreeStateChecks() holds.
        toolkit::RegisterWindowExtension(CCParamPage::kTemplate, [](DialogLogic& logic) {
            return MakeThreeStateChecks(logic, CCParamPage::kChecks);
        });
        toolkit::RegisterWindowExtension(CAsmParamPage::kTemplate, [](DialogLogic& logic) {
            return MakeThreeStateChecks(logic, CAsmParamPage::kChecks);
        });
        return true;
    }();
    (void)registered;
}

}  // namespace ui
