/*
 * Folds case one byte at a time, so a text keeps its length and a difference in size already
 * settles a comparison.
 */
#include "config/text_case.h"

#include <cctype>

namespace {

char Folded(char c) {
    // tolower is undefined for negative values other than EOF, hence the unsigned char.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Folded(a[i]) != Folded(b[i])) {
            return false;
        }
    }
    return true;
}

std::string ToLowerCase(std::string text) {
    for (char& c : text) {
        c = Folded(c);
    }
    return text;
}
