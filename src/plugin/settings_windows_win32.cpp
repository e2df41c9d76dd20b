// The Windows build, until the sheet has its windows.
#include "plugin/settings_windows.h"

SheetWindows* SettingsWindows() {
    return nullptr;
}
