// Drives ScanText over any text, with the formats that stored values are read with (widths added
// by the input) and with any format, and holds it to its contract (text_scan.h): the result
// counts the assigned targets, only those change, a text target never exceeds its width and holds
// only what its conversion takes, and the C library's sscanf gives the same wherever its own
// result is defined.
//
// Input: one byte choosing the format: below 0x80 one of kFormats, then one byte for each of its
// conversions (a width or none) and one byte of target choices (bit n: the n-th integer target is
// unsigned; bit 7: give ScanText fewer targets than conversions); from 0x80 on, the format is the
// input up to a line feed, then a byte with the number of targets and a byte for the kind of each.
// The rest is the text.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "config/text_scan.h"
#include "fuzz_input.h"

namespace {

// Every format that the plug-in and the host read a stored value with.
constexpr const char* kFormats[] = {
    "%d,%x,%x,%d#%d,%x,%x,%d",              // two memory regions
    "%d,%x,%x,%d#%d,%x,%x,%d#%d,%x,%x,%d",  // three
    "%d,%2047[^>]>#%d,%2047[^>]>",          // the user commands before and after a build
    "%d,%[^>]>#%d,%[^>]>",                  // the same without a width
    "%lf",                                  // the clock
    "CLOCK(%lf",                            // a device's clock
    "%[^ ] %d),%[^>]>",                     // the launch parameters' driver
    "%[^ ] %d),%[^)])",                     // the same in round brackets
    "%i-%i",                                // a device's internal region
    "%d,%d,%[^>]>,%*[^>]>",                 // the simulator's options
    "%d,%d,%[^)]),%*[^)])",                 // the same in round brackets
    "%d,%d,%d,%[^>]>",                      // the hardware debugger's options
    "%d,%d,%d,%[^)])",                      // the same in round brackets
    "%[^)]),%[^>]>",                        // the driver list's choice
    "%[^)]),%[^)])",                        // the same in round brackets
    "%s %d",                                // the kind and index of a driver
    "%d,%c",                                // a program file's flag
    "%d,%d",                                // the map and cross-reference flags
    "%d,%d,%d,%d,%d,%d",                    // language and library choices
    "%d,%d,%d,%d",                          // code choices
    "%x",                                   // an address
    "%d",                                   // a number
    "%259s",                                // a bounded word
};
constexpr std::size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];
constexpr std::size_t kMaxTargets = 12;

// One conversion of a format: %[*][width][l]kind, with the set of a %[...].
struct Conversion {
    char kind = 0;
    bool suppress = false;
    std::size_t width = 0;  // 0: none
    std::string set;
    bool invert = false;

    bool Integer() const { return kind == 'd' || kind == 'i' || kind == 'u' || kind == 'x'; }
    bool Takes(char c) const {
        if (kind == 's') {
            return std::isspace(static_cast<unsigned char>(c)) == 0;
        }
        return (set.find(c) != std::string::npos) != invert;
    }
};

// The conversions of one of kFormats (no "%%", no ranges, "]" never first in a set).
std::vector<Conversion> ConversionsOf(std::string_view format) {
    std::vector<Conversion> conversions;
    for (std::size_t f = 0; f < format.size(); ++f) {
        if (format[f] != '%') {
            continue;
        }
        Conversion c;
        c.suppress = format[++f] == '*';
        f += c.suppress;
        for (; std::isdigit(static_cast<unsigned char>(format[f])); ++f) {
            c.width = c.width * 10 + static_cast<std::size_t>(format[f] - '0');
        }
        f += format[f] == 'l';
        c.kind = format[f];
        if (c.kind == '[') {
            c.invert = format[++f] == '^';
            f += c.invert;
            const std::size_t close = format.find(']', f);
            c.set = std::string(format.substr(f, close - f));
            f = close;
        }
        conversions.push_back(c);
    }
    return conversions;
}

// The format with a width before each conversion that has none, where the input asks for one.
// %c is left alone: it reads one character.
std::string WithWidths(std::string_view format, FuzzInput& in) {
    std::string out;
    for (std::size_t f = 0; f < format.size(); ++f) {
        out += format[f];
        if (format[f] != '%') {
            continue;
        }
        if (format[f + 1] == '*') {
            out += format[++f];
        }
        const char next = format[f + 1];
        const std::uint8_t choice = in.Byte();
        if (!std::isdigit(static_cast<unsigned char>(next)) && next != 'c' && choice % 4 != 0 &&
            choice / 4 != 0) {
            out += std::to_string(choice / 4);
        }
    }
    return out;
}

// Where one conversion's result goes, on both sides, with a value that shows a write.
struct Slot {
    ScanTarget::Kind kind = ScanTarget::Kind::Int;
    int number = -77;
    std::uint32_t address = 0xA5A5A5A5u;
    double real = -7.5;
    std::string text = "unset";
    char character = '?';
    std::vector<char> buffer;  // the C library's text target

    ScanTarget Target() {
        switch (kind) {
            case ScanTarget::Kind::Int:
                return ScanTarget(&number);
            case ScanTarget::Kind::Unsigned:
                return ScanTarget(&address);
            case ScanTarget::Kind::Double:
                return ScanTarget(&real);
            case ScanTarget::Kind::Text:
                return ScanTarget(&text);
            case ScanTarget::Kind::Char:
                break;
        }
        return ScanTarget(&character);
    }
    void* Pointer() {
        switch (kind) {
            case ScanTarget::Kind::Int:
                return &number;
            case ScanTarget::Kind::Unsigned:
                return &address;
            case ScanTarget::Kind::Double:
                return &real;
            case ScanTarget::Kind::Text:
                return buffer.data();
            case ScanTarget::Kind::Char:
                break;
        }
        return &character;
    }
    bool Untouched() const {
        const Slot fresh;
        return number == fresh.number && address == fresh.address &&
               std::memcmp(&real, &fresh.real, sizeof real) == 0 && text == fresh.text &&
               character == fresh.character;
    }
};

bool SameReal(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

bool SameValue(const Slot& ours, const Slot& theirs) {
    switch (ours.kind) {
        case ScanTarget::Kind::Int:
            return ours.number == theirs.number;
        case ScanTarget::Kind::Unsigned:
            return ours.address == theirs.address;
        case ScanTarget::Kind::Double:
            return SameReal(ours.real, theirs.real);
        case ScanTarget::Kind::Text:
            return ours.text == std::string(theirs.buffer.data());
        case ScanTarget::Kind::Char:
            break;
    }
    return ours.character == theirs.character;
}

// Runs ScanText over targets of the slots' kinds, the first count of them passed. Returns the
// result after checking that only the assigned targets changed.
int Scan(std::string_view text, const std::string& format, std::vector<Slot>& slots,
         std::size_t count) {
    std::vector<ScanTarget> targets;
    for (Slot& slot : slots) {
        targets.push_back(slot.Target());
    }
    const int assigned = ScanText(text, format, targets.data(), count);
    Check(assigned >= -1 && assigned <= static_cast<int>(count), "the result counts targets");
    for (std::size_t n = assigned < 0 ? 0 : static_cast<std::size_t>(assigned); n < slots.size();
         ++n) {
        Check(slots[n].Untouched(), "a target after the assigned ones keeps its value");
    }
    return assigned;
}

// sscanf's result is undefined when a number does not fit its target; a run of at most seven
// digits (of any base, with an "x") always fits.
bool NumbersFit(std::string_view text) {
    std::size_t run = 0;
    for (const char c : text) {
        run = std::isxdigit(static_cast<unsigned char>(c)) || c == 'x' || c == 'X' ? run + 1 : 0;
        if (run > 7) {
            return false;
        }
    }
    return true;
}

// Where a number is cut short ("1e", "0x", "infin", "nan("), C libraries part ways: the standard
// makes it a mismatch, glibc's sscanf takes some such texts and not others, and ScanText takes the
// number that strtod reads. The C library is the measure only where the number ends plainly: at
// the end of the text or of the width, or before a character that no number goes on with. The
// formats read a real number last, after a literal prefix.
bool RealEndsPlainly(std::string_view format, std::size_t width, std::string_view text) {
    const std::string_view prefix = format.substr(0, format.find('%'));
    if (text.substr(0, prefix.size()) != prefix) {
        return true;  // the number is never reached
    }
    std::size_t at = prefix.size();
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    const std::string piece(text.substr(at, width == 0 ? std::string_view::npos : width));
    char* end = nullptr;
    std::strtod(piece.c_str(), &end);
    const std::size_t used = static_cast<std::size_t>(end - piece.c_str());
    if (used == 0 || used == piece.size()) {
        return true;
    }
    const char next = piece[used];
    return !std::isalnum(static_cast<unsigned char>(next)) && next != '.' && next != '+' &&
           next != '-' && next != '(';
}

void CheckKnownFormat(std::uint8_t choice, FuzzInput& in) {
    const std::string format = WithWidths(kFormats[choice % kFormatCount], in);
    const std::uint8_t choices = in.Byte();
    const std::string_view text = in.Rest();

    std::vector<Conversion> conversions;
    for (const Conversion& c : ConversionsOf(format)) {
        if (!c.suppress) {
            conversions.push_back(c);
        }
    }
    std::vector<Slot> ours(conversions.size());
    int integers = 0;
    for (std::size_t n = 0; n < conversions.size(); ++n) {
        const char kind = conversions[n].kind;
        if (conversions[n].Integer()) {
            const bool isUnsigned = (choices >> (integers++ % 7)) & 1;
            ours[n].kind = isUnsigned ? ScanTarget::Kind::Unsigned : ScanTarget::Kind::Int;
        } else if (kind == 'f') {
            ours[n].kind = ScanTarget::Kind::Double;
        } else if (kind == 'c') {
            ours[n].kind = ScanTarget::Kind::Char;
        } else {
            ours[n].kind = ScanTarget::Kind::Text;
        }
    }
    const std::size_t count =
        choices & 0x80 && !ours.empty() ? text.size() % ours.size() : ours.size();
    const int assigned = Scan(text, format, ours, count);

    for (int n = 0; n < assigned; ++n) {
        const Conversion& c = conversions[n];
        if (ours[n].kind != ScanTarget::Kind::Text) {
            continue;
        }
        const std::string& value = ours[n].text;
        Check(!value.empty(), "a text conversion takes at least one character");
        Check(c.width == 0 || value.size() <= c.width, "a text stays within its width");
        Check(text.find(value) != std::string_view::npos, "a text is a piece of the input");
        for (const char ch : value) {
            Check(c.Takes(ch), "a text holds only what its conversion takes");
        }
    }

    bool comparable = count == ours.size() && text.find('\0') == std::string_view::npos;
    for (const Conversion& c : conversions) {
        comparable = comparable && (!c.Integer() || NumbersFit(text)) &&
                     (c.kind != 'f' || RealEndsPlainly(format, c.width, text));
    }
    if (!comparable) {
        return;
    }
    const std::string terminated(text);
    std::vector<Slot> theirs(kMaxTargets);
    std::vector<void*> pointers(kMaxTargets, nullptr);
    for (std::size_t n = 0; n < ours.size(); ++n) {
        theirs[n].kind = ours[n].kind;
        // Room for the whole text, and for the width, which the sanitizers count on.
        theirs[n].buffer.assign(std::max(terminated.size(), conversions[n].width) + sizeof "unset",
                                '\0');
        std::memcpy(theirs[n].buffer.data(), "unset", sizeof "unset");
        pointers[n] = theirs[n].Pointer();
    }
    const int expected =
        std::sscanf(terminated.c_str(), format.c_str(), pointers[0], pointers[1], pointers[2],
                    pointers[3], pointers[4], pointers[5], pointers[6], pointers[7], pointers[8],
                    pointers[9], pointers[10], pointers[11]);
    if (assigned != expected) {
        std::fprintf(stderr, "format \"%s\": ScanText %d, sscanf %d\n", format.c_str(), assigned,
                     expected);
    }
    Check(assigned == expected, "as many targets assigned as by sscanf");
    for (std::size_t n = 0; n < ours.size(); ++n) {
        Check(SameValue(ours[n], theirs[n]), "each target as sscanf sets it");
    }
}

void CheckAnyFormat(FuzzInput& in) {
    const std::string format(in.Until('\n'));
    std::vector<Slot> slots(in.Byte() % (kMaxTargets + 1));
    for (Slot& slot : slots) {
        slot.kind = static_cast<ScanTarget::Kind>(in.Byte() % 5);
    }
    const std::string_view text = in.Rest();
    std::vector<Slot> all = slots;
    Scan(text, format, all, all.size());
    if (!slots.empty()) {
        Scan(text, format, slots, slots.size() - 1);  // one target fewer than asked for
    }
}

void CheckTextToInt(std::string_view text) {
    const int value = TextToInt(text);
    if (text.find('\0') == std::string_view::npos && NumbersFit(text)) {
        Check(value == std::atoi(std::string(text).c_str()), "TextToInt reads as atoi");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::uint8_t mode = in.Byte();
    if (mode < 0x80) {
        CheckTextToInt(std::string_view(reinterpret_cast<const char*>(in.data), in.size));
        CheckKnownFormat(mode, in);
    } else {
        CheckAnyFormat(in);
    }
    return 0;
}
