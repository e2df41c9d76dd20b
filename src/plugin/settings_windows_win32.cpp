// The Windows build: the sheet in real windows.
#include "plugin/settings_windows.h"
#include "ui/settings_sheet_window.h"

SheetWindows* SettingsWindows() {
    static ui::SettingsSheetWindows windows;
    return &windows;
}
