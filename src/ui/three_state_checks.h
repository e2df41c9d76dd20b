// The check boxes of the compiler and assembler pages at file level: three states each, the
// third meaning the level above.
#pragma once

#include <memory>
#include <span>

#include "toolkit/window_extension.h"

namespace ui {

// The extension of a compiler or assembler page whose check boxes are checks.
std::unique_ptr<toolkit::WindowExtension> MakeThreeStateChecks(DialogLogic& logic,
                                                               std::span<const int> checks);

}  // namespace ui
