// The settings command (slot 3).
#include "plugin/application.h"
#include "plugin/entries.h"
#include "plugin/settings_windows.h"

int ShowSettings(ProjectElement* element) {
    SheetWindows* windows = SettingsWindows();
    if (windows == nullptr) {
        return -1;
    }
    CVexaGccSettingApp& app = TheApp();
    SettingsContext context{app.config, app.host, app.disk, app.drivers ? &*app.drivers : nullptr,
                            &app.hostInfo};
    return ShowSettingsSheet(context, element, *windows);
}
