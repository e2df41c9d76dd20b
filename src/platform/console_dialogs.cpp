#include "platform/console_dialogs.h"

#include <cstdio>

#include "platform/platform.h"

namespace platform {

bool DialogsOnConsole() { return GetEnv("LODESTAR_NO_DIALOGS").has_value(); }

int MessageBoxOnConsole(const std::string& text, const std::string& caption, unsigned style) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
    // The answer that leaves things as they are: OK, or Yes where the question has no OK.
    constexpr unsigned kButtons = 0xF;
    constexpr unsigned kMbYesNoCancel = 0x3;
    const unsigned buttons = style & kButtons;
    return buttons == kMbYesNo || buttons == kMbYesNoCancel ? kIdYes : kIdOk;
}

}  // namespace platform
