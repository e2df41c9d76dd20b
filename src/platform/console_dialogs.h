// Message boxes for a process without windows: the text goes to standard error and the answer
// is the one that changes nothing. Only the platform layer includes this.
#pragma once

#include <string>

namespace platform {

// True when LODESTAR_NO_DIALOGS is set: dialogs never open a window then.
bool DialogsOnConsole();

int MessageBoxOnConsole(const std::string& text, const std::string& caption, unsigned style);

}  // namespace platform
