// Reading stored values with scanf-style formats ("%d,%x,%x,%d#...", "%d,%[^>]>#%d,%[^>]>").
//
// Stored values come from project files that users edit, so the reader must take any text: it
// never reads past the text, never writes past a target, and turns huge numbers into the nearest
// value that fits instead of undefined behaviour. Otherwise it behaves as the C library's sscanf:
// conversions happen in order, the first mismatch ends the scan, targets before it keep their new
// values, later ones are left alone, and the result is the number of assigned conversions, or -1
// when the text ended before the first conversion.
//
// Conversions: %d (decimal int), %i (decimal, octal with 0, hexadecimal with 0x), %u (unsigned),
// %x (hexadecimal, with or without 0x), %f and %lf (double), %s (a run of non-blank characters),
// %[...] and %[^...] (a run of characters in, or not in, the set), %c (one character). A width
// limits the characters a conversion reads ("%259[^>]"); "*" reads without assigning. A blank in
// the format matches any run of white space, including none; any other character must match
// itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where one conversion's result goes.
struct ScanTarget {
    enum class Kind { Int, Unsigned, Double, Text, Char };
    Kind kind;
    void* target;

    ScanTarget(int* value) : kind(Kind::Int), target(value) {}
    ScanTarget(std::uint32_t* value) : kind(Kind::Unsigned), target(value) {}
    ScanTarget(double* value) : kind(Kind::Double), target(value) {}
    ScanTarget(std::string* value) : kind(Kind::Text), target(value) {}
    ScanTarget(char* value) : kind(Kind::Char), target(value) {}
};

int ScanText(std::string_view text, std::string_view format, const ScanTarget* targets,
             std::size_t count);

template <typename... Targets>
int ScanText(std::string_view text, std::string_view format, Targets*... targets) {
    const ScanTarget list[] = {ScanTarget(targets)..., ScanTarget(static_cast<int*>(nullptr))};
    return ScanText(text, format, list, sizeof...(targets));
}

// The decimal value of text as the C library's atoi reads it, saturated to the int range.
int TextToInt(std::string_view text);
