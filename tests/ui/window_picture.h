// A window's picture as it is on the screen.
#pragma once

#include "toolkit/win32.h"

#include <string>

namespace ui_test {

// Saves what the window shows as a PNG file; false when it could not be captured or written.
bool SaveWindowPicture(HWND window, const std::string& path);
// Saves the part of the screen that both windows cover together (a message box over its sheet).
bool SaveWindowsPicture(HWND first, HWND second, const std::string& path);

}  // namespace ui_test
