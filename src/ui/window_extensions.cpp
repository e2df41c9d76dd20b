#include "ui/window_extensions.h"

#include "settings/device_page.h"
#include "settings/target_page.h"
#include "toolkit/window_extension.h"
#include "ui/device_page_window.h"
#include "ui/target_page_window.h"

namespace ui {

void RegisterWindowExtensions() {
    static const bool registered = [] {
        toolkit::RegisterWindowExtension(CDevicePage::kTemplate, MakeDevicePageWindow);
        toolkit::RegisterWindowExtension(CTargetPage::kTemplate, MakeTargetPageWindow);
        return true;
    }();
    (void)registered;
}

}  // namespace ui
