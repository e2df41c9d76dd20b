#include "ui/window_extensions.h"

#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/path_list_dialog.h"
#include "toolkit/window_extension.h"
#include "ui/path_list_dialog_window.h"
#include "ui/three_state_checks.h"

namespace ui {

void RegisterWindowExtensions() {
    static const bool registered = [] {
        // One toolkit::RegisterWindowExtension(templateId, factory) per template that has one.
        toolkit::RegisterWindowExtension(CCParamPage::kTemplate, [](DialogLogic& logic) {
            return MakeThreeStateChecks(logic, CCParamPage::kChecks);
        });
        toolkit::RegisterWindowExtension(CAsmParamPage::kTemplate, [](DialogLogic& logic) {
            return MakeThreeStateChecks(logic, CAsmParamPage::kChecks);
        });
        toolkit::RegisterWindowExtension(CPathListDlg::kTemplate, MakePathListDialogWindow);
        return true;
    }();
    (void)registered;
}

}  // namespace ui
