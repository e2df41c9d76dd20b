// Texts in the fixed-size character fields of the records that cross the binary interface.
//
// A field always ends up holding a terminated text: a longer text is cut to the field's size less
// one, and the rest of the field is zero, so nothing of an earlier text is left behind it. Reading
// a field never goes past its end, whether or not the other side terminated it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

template <std::size_t N>
void CopyToField(char (&field)[N], std::string_view text) {
    static_assert(N > 0);
    const std::size_t length = text.size() < N - 1 ? text.size() : N - 1;
    if (length != 0) {
        std::memcpy(field, text.data(), length);
    }
    std::memset(field + length, 0, N - length);
}

// The text of a field: up to its first zero, or the whole field when it holds none.
template <std::size_t N>
std::string_view FieldText(const char (&field)[N]) {
    const void* zero = std::memchr(field, '\0', N);
    return std::string_view(field, zero != nullptr ? static_cast<const char*>(zero) - field : N);
}
