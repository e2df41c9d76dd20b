// ElementString: the counted text of the project tree's names and values, shared with the host
// in memory, so its layout is fixed.
#pragma once

#include <cstdint>
#include <string_view>

class ElementArena;

// A counted text: allocated is the length plus one, or 0 when no text is held.
struct ElementString {
    char* text;
    std::uint32_t allocated;
    std::uint32_t length;

    // The text; an empty string reads as "".
    const char* c_str() const { return allocated != 0 && text != nullptr ? text : ""; }
    bool IsEmpty() const { return allocated == 0; }
    // Allocates exactly length + 1 bytes; null empties the string. False when memory runs out
    // (the string is then empty).
    bool Assign(const char* value);
    // The same for a counted text, which must hold no zero; with arena, the copy is made there.
    bool Assign(std::string_view value, ElementArena* arena = nullptr);
    // Frees the text. Only for strings whose text this module allocated (in an arena or not).
    void Clear();
    // Equal only when both hold text and the texts are equal byte for byte.
    bool Equals(const ElementString& other) const;
    bool Equals(const char* value) const;
};

// Makes to a copy of from, keeping an empty string empty; false when memory runs out (to is
// then empty).
bool CopyElementString(ElementString& to, const ElementString& from);

#if defined(_WIN32) && defined(__i386__)
#include <cstddef>
static_assert(sizeof(ElementString) == 12);
static_assert(offsetof(ElementString, text) == 0);
static_assert(offsetof(ElementString, allocated) == 4);
static_assert(offsetof(ElementString, length) == 8);
#endif
