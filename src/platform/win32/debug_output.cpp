// Text for a debugger watching the process.
#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

void DebugOutput(const std::string& text) {
    OutputDebugStringA(text.c_str());
}

}  // namespace platform
