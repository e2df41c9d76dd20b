#include "regexp/line_scan.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

// Where the processor may compare 32 characters at a time, the scan asks whether it can. Not in
// the Windows build, whose compiler does not align the stack for such values.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && !defined(_WIN32)
#define VEXA_WIDE_SCAN 1
#else
#define VEXA_WIDE_SCAN 0
#endif
// Blocks of 16 only where the processor compares them: elsewhere the compiler would take them a
// few characters at a time, slower than one by one.
#if defined(__SSE2__)
#define VEXA_BLOCK_SCAN 1
#else
#define VEXA_BLOCK_SCAN 0
#endif

namespace {

using Targets = LineScan::Targets;
using Line = LineScan::Line;

template <std::size_t kWidth>
struct Vector {
    typedef unsigned char Bytes __attribute__((vector_size(kWidth)));
    typedef signed char Mask __attribute__((vector_size(kWidth)));
};
using Mask16 = Vector<16>::Mask;

// The lanes of a comparison's result, one bit each, lane 0 the lowest.
[[gnu::always_inline]] inline unsigned Lanes(Mask16 mask) {
#if defined(__SSE2__)
    using Bytes = char __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Bytes>(mask))) &
           0xFFFFu;
#else
    unsigned lanes = 0;
    for (std::size_t lane = 0; lane < 16; ++lane) {
        lanes |= mask[lane] != 0 ? 1u << lane : 0u;
    }
    return lanes;
#endif
}

[[gnu::always_inline]] inline unsigned Lanes(const Vector<32>::Mask& mask) {
    Mask16 halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return Lanes(halves[0]) | (Lanes(halves[1]) << 16);
}

// Whether no lane of a comparison's result is set: the halves of a wide one are joined first.
[[gnu::always_inline]] inline bool None(Mask16 mask) {
    return Lanes(mask) == 0;
}

[[gnu::always_inline]] inline bool None(const Vector<32>::Mask& mask) {
    Mask16 halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return None(halves[0] | halves[1]);
}

bool CharacterAt(const Targets& targets, unsigned char c) {
    for (std::size_t k = 0; k < targets.characterCount; ++k) {
        if (targets.characters[k] == c) {
            return true;
        }
    }
    return false;
}

bool WordAt(const Targets& targets, const char* text, std::size_t at, std::size_t length) {
    const std::size_t left = length - at;
    for (std::size_t k = 0; k < targets.wordCount; ++k) {
        const std::string_view word = targets.words[k];
        if (left >= word.size() && text[at] == word[0] && text[at + 1] == word[1] &&
            std::memcmp(text + at, word.data(), word.size()) == 0) {
            return true;
        }
    }
    return false;
}

// The scan with kStarts words looked for by their first and third characters, kWidth positions at
// a time while the two characters after them are in the text too; the last few positions one by
// one (all of them with a kWidth of 0, by what each character may begin). Where the two
// characters stand, whether a word begins there is told by the word itself.
template <std::size_t kWidth, std::size_t kStarts>
[[gnu::always_inline]] inline void Scan(const Targets& targets, const char* text, std::size_t from,
                                        std::size_t length, Line& line) {
    using Bytes = typename Vector<kWidth == 0 ? 16 : kWidth>::Bytes;  // unused at 0
    using Mask = typename Vector<kWidth == 0 ? 16 : kWidth>::Mask;
    using Lanes32 = std::uint32_t;
    static_assert(kWidth <= 32);

    line.marked = false;
    line.noteCount = 0;
    const auto note = [&](std::size_t at) {
        if (line.noteCount < LineScan::kMaxNotes) {
            line.notes[line.noteCount] = at - from;
        }
        ++line.noteCount;
    };
    constexpr Lanes32 kAll = kWidth == 32 ? ~Lanes32{0} : (Lanes32{1} << kWidth) - 1;
    std::size_t at = from;
    std::size_t mark = length;
    for (; kWidth != 0 && at + kWidth + 2 <= length; at += kWidth) {
        Bytes here;
        Bytes next;
        Bytes after;
        std::memcpy(&here, text + at, sizeof here);
        std::memcpy(&next, text + at + 1, sizeof next);
        std::memcpy(&after, text + at + 2, sizeof after);
        const Mask feeds = here == static_cast<unsigned char>('\n');
        Mask characters = feeds;
        for (std::size_t k = 0; k < LineScan::kMaxCharacters; ++k) {
            if constexpr (kWidth == 16) {
                characters |= here == targets.characterBlocks[k];
            } else {
                characters |= here == targets.characters[k];
            }
        }
        Mask starts{};
        for (std::size_t k = 0; k < kStarts; ++k) {
            if constexpr (kWidth == 16) {
                const auto& start = targets.startBlocks[k];
                starts |= (here == start[0]) & (after == start[1]);
            } else {
                const auto& start = targets.starts[k];
                starts |= (here == start[0]) & (after == start[1]);
            }
        }
        Mask notes;
        if constexpr (kWidth == 16) {
            notes = (here == targets.noteBlocks[0]) & (next == targets.noteBlocks[1]);
        } else {
            notes = (here == targets.noteFirst) & (next == targets.noteSecond);
        }
        if (None(characters | starts | notes)) {
            continue;
        }
        // The lanes up to the first line feed, that one included.
        const Lanes32 ends = Lanes(feeds);
        const Lanes32 upToEnd = ends != 0 ? (ends ^ (ends - 1)) : kAll;
        if (const Lanes32 found = Lanes(characters) & upToEnd & ~ends; found != 0) {
            mark = at + static_cast<std::size_t>(std::countr_zero(found));
            break;
        }
        for (Lanes32 lanes = Lanes(starts) & upToEnd; lanes != 0; lanes &= lanes - 1) {
            const std::size_t position = at + static_cast<std::size_t>(std::countr_zero(lanes));
            if (WordAt(targets, text, position, length)) {
                mark = position;
                break;
            }
        }
        if (mark != length) {
            break;
        }
        if (targets.noting) {
            for (Lanes32 lanes = Lanes(notes) & upToEnd; lanes != 0; lanes &= lanes - 1) {
                note(at + static_cast<std::size_t>(std::countr_zero(lanes)));
            }
        }
        if (ends != 0) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(ends));
            if (CharacterAt(targets, '\n')) {
                mark = end;
                break;
            }
            line.end = end + 1;
            return;
        }
    }
    for (; mark == length && at < length; ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        const unsigned char role = targets.roles[c];
        if (role == 0) {
            continue;
        }
        if ((role & LineScan::kCharacterRole) != 0 ||
            ((role & LineScan::kWordRole) != 0 && WordAt(targets, text, at, length))) {
            mark = at;
        } else if (c == '\n') {
            line.end = at + 1;
            return;
        } else if ((role & LineScan::kNoteRole) != 0 && at + 1 < length &&
                   static_cast<unsigned char>(text[at + 1]) == targets.noteSecond) {
            note(at);
        }
    }
    line.marked = mark != length;
    const void* feed = line.marked ? std::memchr(text + mark, '\n', length - mark) : nullptr;
    line.end = feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - text) + 1
                               : length;
}

// The scan unrolled for each count of words looked for by their first characters.
template <std::size_t kWidth>
[[gnu::always_inline]] inline void ScanAny(const Targets& targets, const char* text,
                                           std::size_t from, std::size_t length, Line& line) {
    switch (targets.startCount) {
        case 0:
            return Scan<kWidth, 0>(targets, text, from, length, line);
        case 1:
            return Scan<kWidth, 1>(targets, text, from, length, line);
        case 2:
            return Scan<kWidth, 2>(targets, text, from, length, line);
        case 3:
            return Scan<kWidth, 3>(targets, text, from, length, line);
        case 4:
            return Scan<kWidth, 4>(targets, text, from, length, line);
        case 5:
            return Scan<kWidth, 5>(targets, text, from, length, line);
        case 6:
            return Scan<kWidth, 6>(targets, text, from, length, line);
        case 7:
            return Scan<kWidth, 7>(targets, text, from, length, line);
        default:
            return Scan<kWidth, 8>(targets, text, from, length, line);
    }
}

void ScanBytes(const Targets& targets, const char* text, std::size_t from, std::size_t length,
               Line& line) {
    Scan<0, 0>(targets, text, from, length, line);
}

#if VEXA_BLOCK_SCAN
void ScanNarrow(const Targets& targets, const char* text, std::size_t from, std::size_t length,
                Line& line) {
    ScanAny<16>(targets, text, from, length, line);
}
#endif

#if VEXA_WIDE_SCAN
__attribute__((target("avx2"))) void ScanWide(const Targets& targets, const char* text,
                                              std::size_t from, std::size_t length, Line& line) {
    ScanAny<32>(targets, text, from, length, line);
}
#endif

}  // namespace

LineScan::LineScan(Blocks blocks) {
    targets_.characters.fill(static_cast<unsigned char>('\n'));
    targets_.characterBlocks.fill(Targets::Block{} + static_cast<unsigned char>('\n'));
    targets_.roles[static_cast<unsigned char>('\n')] = kFeedRole;
#if VEXA_BLOCK_SCAN
    width_ = blocks == Blocks::kNone ? 0 : 16;
#endif
#if VEXA_WIDE_SCAN
    if (blocks == Blocks::kWidest && __builtin_cpu_supports("avx2")) {
        width_ = 32;
    }
#endif
    static_cast<void>(blocks);
}

bool LineScan::AddCharacter(unsigned char c) {
    if (CharacterAt(targets_, c)) {
        return true;
    }
    if (targets_.characterCount == kMaxCharacters) {
        return false;
    }
    targets_.characterBlocks[targets_.characterCount] = Targets::Block{} + c;
    targets_.characters[targets_.characterCount++] = c;
    targets_.roles[c] |= kCharacterRole;
    return true;
}

bool LineScan::AddWord(std::string_view word) {
    if (word.size() < 2 || targets_.wordCount == kMaxWords) {
        return false;
    }
    targets_.words[targets_.wordCount++] = word;
    const std::string_view characters(reinterpret_cast<const char*>(targets_.characters.data()),
                                      targets_.characterCount);
    if (word.find_first_of(characters) != std::string_view::npos) {
        return true;
    }
    if (word.size() < 3) {
        return false;
    }
    const std::array<unsigned char, 2> start = {static_cast<unsigned char>(word[0]),
                                                static_cast<unsigned char>(word[2])};
    const auto known = targets_.starts.begin() + static_cast<std::ptrdiff_t>(targets_.startCount);
    if (std::find(targets_.starts.begin(), known, start) == known) {
        for (std::size_t k = 0; k < start.size(); ++k) {
            targets_.startBlocks[targets_.startCount][k] = Targets::Block{} + start[k];
        }
        targets_.starts[targets_.startCount++] = start;
        targets_.roles[start[0]] |= kWordRole;
    }
    return true;
}

void LineScan::NotePair(unsigned char first, unsigned char second) {
    targets_.noteFirst = first;
    targets_.noteSecond = second;
    targets_.roles[first] |= kNoteRole;
    targets_.noteBlocks = {Targets::Block{} + first, Targets::Block{} + second};
    targets_.noting = true;
}

void LineScan::Next(const char* text, std::size_t from, std::size_t length, Line& line) const {
#if VEXA_WIDE_SCAN
    if (width_ == 32) {
        return ScanWide(targets_, text, from, length, line);
    }
#endif
#if VEXA_BLOCK_SCAN
    if (width_ == 16) {
        return ScanNarrow(targets_, text, from, length, line);
    }
#endif
    ScanBytes(targets_, text, from, length, line);
}
