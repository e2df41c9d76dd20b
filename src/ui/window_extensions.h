// The window parts of the settings' templates (owner-drawn lists, drag lists, in-place controls,
// child panels), that the sheet's windows and the dialogs its pages open are made with.
#pragma once

#include "toolkit/window_extension.h"

namespace ui {

// Every template's window extension.
toolkit::WindowExtensions SettingsWindowExtensions();

}  // namespace ui
