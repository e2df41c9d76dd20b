/*
 * Scans text in the manner of sscanf, but over a string_view and into targets that carry their own
 * type. ScanText walks the format and moves one shared Input forward; ReadInteger, ReadDouble and
 * ReadSet do the work of single conversions, and ToInt or ToUnsigned fits an integer to its
 * target. Values are stored as soon as they are read, so when a scan stops early the earlier
 * targets hold new values and the later ones keep what the caller put there.
 */
#include "config/text_scan.h"

#include <bitset>
#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Larger than any base, so the digit loop in ReadInteger ends at a character that is no digit.
    return 99;
}

// The input still to read, limited to a conversion's width.
struct Input {
    std::string_view text;
    // Never beyond text.size(). A number that cannot be read leaves it where the number should
    // have begun.
    std::size_t position = 0;

    bool AtEnd() const { return position >= text.size(); }
    // Has no bounds check: call it only after AtEnd() returned false.
    char Peek() const { return text[position]; }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(Peek())) {
            ++position;
        }
    }
};

// An integer with its sign, the magnitude saturated at 2^64 - 1.
struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

// Reads a number in base (0: decided by its prefix, as %i does). False when no digit was read.
bool ReadInteger(Input& in, std::size_t width, int base, Integer& out) {
    // Takes the minimum with what is left before adding, because an unlimited width is the largest
    // size_t and would overflow the sum.
    std::size_t end = in.position + std::min(width, in.text.size() - in.position);
    std::size_t p = in.position;
    // The sign counts towards the width: "%2d" on "-12" reads -1 and leaves the "2".
    if (p < end && (in.text[p] == '+' || in.text[p] == '-')) {
        out.negative = in.text[p] == '-';
        ++p;
    }
    bool digits = false;
    if ((base == 16 || base == 0) && p + 1 < end && in.text[p] == '0' &&
        (in.text[p + 1] == 'x' || in.text[p + 1] == 'X')) {
        // The prefix is taken even when no digit follows; it then reads as 0.
        p += 2;
        base = 16;
        digits = true;
    } else if (base == 0) {
        // The leading 0 is not skipped here, so a lone "0" still counts as a digit. "%i" reads
        // "010" as 8, where "%d" reads 10.
        base = p < end && in.text[p] == '0' ? 8 : 10;
    }
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    for (; p < end && DigitValue(in.text[p]) < base; ++p) {
        digits = true;
        std::uint64_t digit = static_cast<std::uint64_t>(DigitValue(in.text[p]));
        // Tests for overflow before multiplying. Once at the maximum the magnitude stays there,
        // while the remaining digits are still consumed.
        if (out.magnitude > (kMax - digit) / static_cast<std::uint64_t>(base)) {
            out.magnitude = kMax;
        } else {
            out.magnitude = out.magnitude * static_cast<std::uint64_t>(base) + digit;
        }
    }
    if (digits) {
        in.position = p;
    }
    return digits;
}

int ToInt(const Integer& value) {
    constexpr std::uint64_t kLimit = std::numeric_limits<int>::max();
    if (value.negative) {
        // The negative side reaches one further: "-2147483648" passes and is negated in 64 bits,
        // where it cannot overflow, while "-2147483649" is clamped to the same minimum.
        if (value.magnitude > kLimit + 1)
            return std::numeric_limits<int>::min();
        return static_cast<int>(-static_cast<std::int64_t>(value.magnitude));
    }
    if (value.magnitude > kLimit)
        return std::numeric_limits<int>::max();
    return static_cast<int>(value.magnitude);
}

std::uint32_t ToUnsigned(const Integer& value) {
    std::uint32_t magnitude =
        value.magnitude > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value.magnitude);
    // Negation wraps modulo 2^32, so "-1" becomes 0xFFFFFFFF.
    return value.negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
}

bool ReadDouble(Input& in, std::size_t width, double& out) {
    // strtod reads a terminated copy of all that the width allows: a number is read whole,
    // however many digits it is written with.
    std::size_t available = std::min(width, in.text.size() - in.position);
    std::string piece(in.text.substr(in.position, available));
    char* end = nullptr;
    double value = std::strtod(piece.c_str(), &end);
    std::size_t used = static_cast<std::size_t>(end - piece.c_str());
    // strtod leaves end at the start when it finds no number. It also takes forms such as "inf"
    // and hexadecimal floats.
    if (used == 0) {
        return false;
    }
    in.position += used;
    out = value;
    return true;
}

// The set of a %[...] conversion; format points just after the "[". Returns the position after
// the closing "]", or npos when there is none.
std::size_t ReadSet(std::string_view format, std::size_t p, std::bitset<256>& set) {
    bool invert = p < format.size() && format[p] == '^';
    if (invert) {
        ++p;
    }
    // A "]" or "-" in this first place, after any "^", is an ordinary member of the set.
    std::size_t first = p;
    for (; p < format.size(); ++p) {
        unsigned char c = static_cast<unsigned char>(format[p]);
        if (c == ']' && p != first) {
            break;
        }
        // A range such as "a-f": "a" was added in the previous pass, the loop adds the rest and
        // the extra step passes over "f". A "-" right before the closing "]" stands for itself.
        if (c == '-' && p != first && p + 1 < format.size() && format[p + 1] != ']') {
            unsigned char low = static_cast<unsigned char>(format[p - 1]);
            unsigned char high = static_cast<unsigned char>(format[p + 1]);
            // v is wider than a byte so that a range ending at 255 can finish; an unsigned char
            // would wrap to 0 and loop for ever.
            for (unsigned v = low; v <= high; ++v) {
                set.set(v);
            }
            ++p;
            continue;
        }
        set.set(c);
    }
    if (p >= format.size()) {
        return std::string_view::npos;
    }
    if (invert) {
        set.flip();
    }
    return p + 1;
}

}  // namespace

int ScanText(std::string_view text, std::string_view format, const ScanTarget* targets,
             std::size_t count) {
    Input in{text};
    int assigned = 0;
    std::size_t nextTarget = 0;
    bool converted = false;  // some conversion was attempted on available input
    // Input that ends before any conversion was tried gives -1, otherwise the count so far: "%d"
    // gives -1 on "" and 0 on "x", and "%d %d" gives 1 on "12".
    auto inputFailure = [&]() { return converted ? assigned : -1; };

    for (std::size_t f = 0; f < format.size();) {
        char fc = format[f];
        // White space in the format matches any run of it in the text, even an empty one.
        if (IsSpace(fc)) {
            in.SkipSpace();
            ++f;
            continue;
        }
        // An ordinary character, or "%%" for one "%", must match the text exactly. In "%i-%i" this
        // consumes the "-" of "3-7", so the second number reads as 7 and not -7.
        if (fc != '%' || (f + 1 < format.size() && format[f + 1] == '%')) {
            f += fc == '%' ? 2 : 1;
            if (in.AtEnd()) {
                return inputFailure();
            }
            if (in.Peek() != fc) {
                return assigned;
            }
            ++in.position;
            continue;
        }

        // A conversion: %[*][width][length]kind.
        ++f;
        bool suppress = f < format.size() && format[f] == '*';
        if (suppress) {
            ++f;
        }
        std::size_t width = 0;
        bool hasWidth = false;
        while (f < format.size() && std::isdigit(static_cast<unsigned char>(format[f]))) {
            // Capping at each digit keeps an absurdly long width at 2^30 or less.
            width = std::min<std::size_t>(width * 10 + static_cast<std::size_t>(format[f] - '0'),
                                          1u << 30);
            hasWidth = true;
            ++f;
        }
        // Length letters have no effect, since the target's kind decides what is stored: "%lf" and
        // "%f" act alike.
        while (f < format.size() && (format[f] == 'l' || format[f] == 'h')) {
            ++f;
        }
        if (f >= format.size()) {
            return assigned;
        }
        char kind = format[f++];
        // A width of 0 counts as none given.
        if (!hasWidth || width == 0) {
            width = kind == 'c' ? 1 : std::numeric_limits<std::size_t>::max();
        }

        std::bitset<256> set;
        if (kind == '[') {
            f = ReadSet(format, f, set);
            if (f == std::string_view::npos) {
                return assigned;
            }
        } else if (kind != 'c') {
            // "%c" and "%[" do not skip white space, because there it may be the wanted input.
            in.SkipSpace();
        }
        if (in.AtEnd()) {
            return inputFailure();
        }
        converted = true;

        const ScanTarget* target = nullptr;
        if (!suppress) {
            // More conversions than targets end the scan instead of reading past the array.
            if (nextTarget >= count) {
                return assigned;
            }
            target = &targets[nextTarget++];
        }
        auto wants = [&](ScanTarget::Kind k) { return target == nullptr || target->kind == k; };

        switch (kind) {
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X': {
                Integer value;
                // Base 0 lets ReadInteger choose by prefix, which only "%i" does.
                int base = kind == 'i' ? 0 : (kind == 'x' || kind == 'X') ? 16 : 10;
                if (!ReadInteger(in, width, base, value)) {
                    return assigned;
                }
                // A suppressed conversion has consumed its input but is neither stored nor
                // counted.
                if (target == nullptr) {
                    break;
                }
                // An int target takes "%u" and "%x" by their bit pattern, so "FFFFFFFF" read with
                // "%x" becomes -1. A target of another kind ends the scan with nothing written to
                // it.
                if (target->kind == ScanTarget::Kind::Int) {
                    *static_cast<int*>(target->target) = kind == 'd' || kind == 'i'
                                                             ? ToInt(value)
                                                             : static_cast<int>(ToUnsigned(value));
                } else if (target->kind == ScanTarget::Kind::Unsigned) {
                    *static_cast<std::uint32_t*>(target->target) = ToUnsigned(value);
                } else {
                    return assigned;
                }
                ++assigned;
                break;
            }
            case 'f':
            case 'e':
            case 'g': {
                double value = 0;
                if (!ReadDouble(in, width, value)) {
                    return assigned;
                }
                if (target == nullptr) {
                    break;
                }
                if (!wants(ScanTarget::Kind::Double)) {
                    return assigned;
                }
                *static_cast<double*>(target->target) = value;
                ++assigned;
                break;
            }
            case 's':
            case '[': {
                std::size_t start = in.position;
                while (!in.AtEnd() && in.position - start < width) {
                    unsigned char c = static_cast<unsigned char>(in.Peek());
                    bool takes = kind == 's' ? !IsSpace(static_cast<char>(c)) : set.test(c);
                    if (!takes) {
                        break;
                    }
                    ++in.position;
                }
                // An empty match is a failure, so the string keeps its old content: "<%[^>]>" on
                // "<>" stops here and returns 0.
                if (in.position == start) {
                    return assigned;
                }
                if (target == nullptr) {
                    break;
                }
                if (!wants(ScanTarget::Kind::Text)) {
                    return assigned;
                }
                static_cast<std::string*>(target->target)
                    ->assign(text.substr(start, in.position - start));
                ++assigned;
                break;
            }
            case 'c': {
                if (target != nullptr && !wants(ScanTarget::Kind::Char)) {
                    return assigned;
                }
                char c = in.Peek();
                ++in.position;
                if (target != nullptr) {
                    *static_cast<char*>(target->target) = c;
                    ++assigned;
                }
                break;
            }
            // An unknown conversion letter ends the scan with what was assigned so far.
            default:
                return assigned;
        }
    }
    return assigned;
}

// Reads a leading decimal number and ignores what follows: " 12ab" gives 12, "0x10" gives 0 and
// "99999999999" gives 2147483647. A text without a number gives 0, because the scan then leaves
// value alone.
int TextToInt(std::string_view text) {
    int value = 0;
    ScanText(text, "%d", &value);
    return value;
}
