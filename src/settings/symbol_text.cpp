/*
 * Filters define text byte by byte against a fixed ASCII set, removing at most one character per
 * call, so a caller repeats the call until it returns true.
 */
#include "settings/symbol_text.h"

#include "platform/platform.h"

namespace {

bool IsSymbolCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

bool RemoveFirstNonSymbolCharacter(std::string& text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!IsSymbolCharacter(text[at])) {
            // Erasing the whole character keeps the trailing bytes of a multi-byte one from
            // staying behind as stray text.
            text.erase(at, platform::CharacterSize(text, at));
            return false;
        }
    }
    return true;
}
