// The system code page on Linux is UTF-8, so its texts need no conversion.
#include "platform/platform.h"

namespace platform {

std::string SystemToUtf8(std::string_view text) {
    return std::string(text);
}

std::string Utf8ToSystem(std::string_view text) {
    return std::string(text);
}

}  // namespace platform
