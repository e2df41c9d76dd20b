// The device page's window: the catalogue's selection window adopted as a child of the page.
#pragma once

#include <memory>

#include "toolkit/window_extension.h"

namespace ui {

std::unique_ptr<toolkit::WindowExtension> MakeDevicePageWindow(DialogLogic& logic);

}  // namespace ui
