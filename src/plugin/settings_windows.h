// The windows of the settings sheet: those of the Windows build, or none.
#pragma once

#include "settings/settings_session.h"

// The sheet's windows; null in a build without them, where slot 3 shows nothing.
SheetWindows* SettingsWindows();
