// The settings command (slot 3).
#include "interface/device_catalogue.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "plugin/settings_windows.h"

int ShowSettings(ProjectElement* element) {
    SheetWindows* windows = SettingsWindows();
    if (windows == nullptr) {
        return -1;
    }
    CVexaGccSettingApp& app = TheApp();
    SettingsContext context{app.config, app.host, app.disk};
    context.hostInfo = &app.hostInfo;
    // The chosen device is kept in the application object because hostInfo's device goes on
    // pointing at it after the sheet's context is gone.
    context.chosenDevice = &app.chosenDevice;
    // The device catalogue lies beside the host's executable.
    context.catalogueLibrary =
        std::string(platform::FolderOf(platform::ExecutablePath())) + "\\" + kCatalogueFileName;
    // The optional is empty until GetInterface has opened the registry; the sheet then gets null
    // instead of an address.
    context.drivers = app.drivers ? &*app.drivers : nullptr;
    return ShowSettingsSheet(context, element, *windows);
}
