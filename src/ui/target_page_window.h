// The target page's window: the region edits take at most ten characters.
#pragma once

#include <memory>

#include "toolkit/window_extension.h"

namespace ui {

std::unique_ptr<toolkit::WindowExtension> MakeTargetPageWindow(DialogLogic& logic);

}  // namespace ui
