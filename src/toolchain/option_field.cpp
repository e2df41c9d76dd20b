#include "toolchain/option_field.h"

std::string OptionFieldText(std::string_view text) {
    std::string field;
    field.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the LF that follows gives the blank
        }
        field += c == '\r' || c == '\n' ? ' ' : c;
    }
    return field;
}
