#include "ui/window_extensions.h"

#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/path_list_dialog.h"
#include "ui/debug_page_window.h"
#include "ui/device_page_window.h"
#include "ui/hardware_panel_window.h"
#include "ui/path_list_dialog_window.h"
#include "ui/storage_list_window.h"
#include "ui/target_page_window.h"
#include "ui/three_state_checks.h"
#include "ui/typed_extension.h"

namespace ui {

toolkit::WindowExtensions SettingsWindowExtensions() {
    toolkit::WindowExtensions extensions;
    RegisterExtensionFor<CDebugPage, DebugPageWindow>(extensions, CDebugPage::kTemplate);
    RegisterExtensionFor<CHardwarePanel, HardwarePanelWindow>(extensions,
                                                              CHardwarePanel::kTemplate);
    RegisterExtensionFor<CSimulatorPanel, StorageListWindow>(extensions,
                                                             CSimulatorPanel::kTemplate);
    RegisterExtensionFor<CDevicePage, DevicePageWindow>(extensions, CDevicePage::kTemplate);
    RegisterExtensionFor<CTargetPage, TargetPageWindow>(extensions, CTargetPage::kTemplate);
    RegisterExtensionFor<CPathListDlg, PathListDialogWindow>(extensions, CPathListDlg::kTemplate);
    extensions.Register(CCParamPage::kTemplate, [](DialogLogic& logic, const auto&) {
        return MakeThreeStateChecks(logic, CCParamPage::kChecks);
    });
    extensions.Register(CAsmParamPage::kTemplate, [](DialogLogic& logic, const auto&) {
        return MakeThreeStateChecks(logic, CAsmParamPage::kChecks);
    });
    return extensions;
}

}  // namespace ui
