// A build without the sheet's windows.
#include "plugin/settings_windows.h"

SheetWindows* SettingsWindows() {
    return nullptr;
}
