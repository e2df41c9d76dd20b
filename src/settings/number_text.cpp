#include "settings/number_text.h"

#include <cstdio>

#include "config/value_checks.h"

int ParseNumber(std::string_view text, int which, std::uint32_t* out) {
    if (text.empty()) {
        return 0;
    }
    const std::optional<std::uint32_t> value = value_check::Address(text);
    if (!value) {
        return which != 0 ? 5 : 4;
    }
    if (out != nullptr) {
        *out = *value;
    }
    return 0;
}

std::string AddressText(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}
