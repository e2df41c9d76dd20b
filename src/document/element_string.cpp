// ElementString: a counted text whose buffer is exactly as large as the text and its terminator.
#include <cstring>
#include <limits>
#include <new>

#include "document/element_string.h"

#include "document/element_arena.h"

bool ElementString::Assign(const char* value) {
    if (value == nullptr) {
        Clear();
        return true;
    }
    return Assign(std::string_view(value));
}

bool ElementString::Assign(std::string_view value, ElementArena* arena) {
    // The new text is copied before the old one is freed, so value may point into this string.
    const std::size_t size = value.size() + 1;
    char* copy = nullptr;
    if (size <= std::numeric_limits<std::uint32_t>::max()) {
        copy = arena != nullptr ? static_cast<char*>(arena->Allocate(size, 1))
                                : new (std::nothrow) char[size];
    }
    if (copy == nullptr) {
        Clear();
        return false;
    }
    std::memcpy(copy, value.data(), size - 1);
    copy[size - 1] = '\0';
    Clear();
    text = copy;
    allocated = static_cast<std::uint32_t>(size);
    length = static_cast<std::uint32_t>(size - 1);
    return true;
}

void ElementString::Clear() {
    if (allocated != 0 && !ReleaseArenaPart(text)) {
        delete[] text;
    }
    text = nullptr;
    allocated = 0;
    length = 0;
}

bool ElementString::Equals(const ElementString& other) const {
    if (IsEmpty() || other.IsEmpty() || text == nullptr || other.text == nullptr ||
        length != other.length) {
        return false;
    }
    return std::memcmp(text, other.text, length) == 0;
}

bool ElementString::Equals(const char* value) const {
    if (IsEmpty() || text == nullptr || value == nullptr || std::strlen(value) != length) {
        return false;
    }
    return std::memcmp(text, value, length) == 0;
}

bool CopyElementString(ElementString& to, const ElementString& from) {
    if (from.IsEmpty()) {
        to.Clear();
        return true;
    }
    return to.Assign(from.c_str());
}
