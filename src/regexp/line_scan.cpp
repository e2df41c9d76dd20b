#include "regexp/line_scan.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using Mask = signed char __attribute__((vector_size(16)));
constexpr std::size_t kWidth = 16;

// The lanes of a comparison's result, one bit each, lane 0 the lowest.
unsigned Lanes(Mask mask) {
#if defined(__SSE2__)
    using Bytes = char __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Bytes>(mask))) &
           0xFFFFu;
#else
    unsigned lanes = 0;
    for (std::size_t lane = 0; lane < kWidth; ++lane) {
        lanes |= mask[lane] != 0 ? 1u << lane : 0u;
    }
    return lanes;
#endif
}

}  // namespace

inline bool LineScan::CharacterAt(unsigned char c) const {
    for (std::size_t k = 0; k < characterCount_; ++k) {
        if (characters_[k][0] == c) {
            return true;
        }
    }
    return false;
}

LineScan::LineScan() {
    characters_.fill(Block{} + static_cast<unsigned char>('\n'));
}

bool LineScan::AddCharacter(unsigned char c) {
    if (CharacterAt(c)) {
        return true;
    }
    if (characterCount_ == kMaxCharacters) {
        return false;
    }
    characters_[characterCount_++] = Block{} + c;
    return true;
}

bool LineScan::AddWord(std::string_view word) {
    if (word.size() < 2 || wordCount_ == kMaxWords) {
        return false;
    }
    words_[wordCount_++] = word;
    for (std::size_t k = 0; k < characterCount_; ++k) {
        if (word.find(static_cast<char>(characters_[k][0])) != std::string_view::npos) {
            return true;
        }
    }
    const auto first = static_cast<unsigned char>(word[0]);
    const auto second = static_cast<unsigned char>(word[1]);
    for (std::size_t pair = 0; pair < pairCount_; ++pair) {
        if (firsts_[pair][0] == first && seconds_[pair][0] == second) {
            return true;
        }
    }
    firsts_[pairCount_] = Block{} + first;
    seconds_[pairCount_] = Block{} + second;
    ++pairCount_;
    return true;
}

void LineScan::NotePair(unsigned char first, unsigned char second) {
    noteFirst_ = Block{} + first;
    noteSecond_ = Block{} + second;
    noting_ = true;
}

inline bool LineScan::WordAt(const char* text, std::size_t at, std::size_t length) const {
    const std::size_t left = length - at;
    for (std::size_t k = 0; k < wordCount_; ++k) {
        const std::string_view word = words_[k];
        if (left < word.size() || text[at] != word[0] || text[at + 1] != word[1]) {
            continue;
        }
        std::size_t i = 2;
        while (i < word.size() && text[at + i] == word[i]) {
            ++i;
        }
        if (i == word.size()) {
            return true;
        }
    }
    return false;
}

void LineScan::Next(const char* text, std::size_t from, std::size_t length, Line& line) const {
    // The pairs unrolled: a scan for each count.
    switch (pairCount_) {
        case 0:
            return Scan<0>(text, from, length, line);
        case 1:
            return Scan<1>(text, from, length, line);
        case 2:
            return Scan<2>(text, from, length, line);
        case 3:
            return Scan<3>(text, from, length, line);
        case 4:
            return Scan<4>(text, from, length, line);
        case 5:
            return Scan<5>(text, from, length, line);
        case 6:
            return Scan<6>(text, from, length, line);
        case 7:
            return Scan<7>(text, from, length, line);
        default:
            return Scan<8>(text, from, length, line);
    }
}

template <std::size_t kPairs>
void LineScan::Scan(const char* text, std::size_t from, std::size_t length, Line& line) const {
    line.marked = false;
    line.noteCount = 0;
    const auto note = [&](std::size_t at) {
        if (line.noteCount < kMaxNotes) {
            line.notes[line.noteCount] = at - from;
        }
        ++line.noteCount;
    };
    // Blocks of 16 positions while the character after the block is in the text too, since a
    // pair reads it; the last few positions one by one. Where a pair begins a word is told by
    // the word itself.
    std::size_t at = from;
    std::size_t mark = length;
    for (; at + kWidth + 1 <= length; at += kWidth) {
        Block here;
        Block next;
        std::memcpy(&here, text + at, sizeof here);
        std::memcpy(&next, text + at + 1, sizeof next);
        Mask characters = here == static_cast<unsigned char>('\n');
        for (std::size_t k = 0; k < kMaxCharacters; ++k) {
            characters |= here == characters_[k];  // the unused ones are line feeds
        }
        Mask pairs{};
        for (std::size_t k = 0; k < kPairs; ++k) {
            pairs |= (here == firsts_[k]) & (next == seconds_[k]);
        }
        const Mask notes = (here == noteFirst_) & (next == noteSecond_);
        std::uint64_t halves[2];
        const Mask any = characters | pairs | notes;
        std::memcpy(halves, &any, sizeof halves);
        if ((halves[0] | halves[1]) == 0) {
            continue;
        }
        // The lanes up to the first line feed, that one included.
        const unsigned ends = Lanes(here == static_cast<unsigned char>('\n'));
        const unsigned upToEnd = ends != 0 ? (ends ^ (ends - 1)) : 0xFFFFu;
        const unsigned found = Lanes(characters) & upToEnd & ~ends;
        if (found != 0) {
            mark = at + static_cast<std::size_t>(std::countr_zero(found));
            break;
        }
        for (unsigned lanes = Lanes(pairs) & upToEnd; lanes != 0; lanes &= lanes - 1) {
            const std::size_t position = at + static_cast<std::size_t>(std::countr_zero(lanes));
            if (WordAt(text, position, length)) {
                mark = position;
                break;
            }
        }
        if (mark != length) {
            break;
        }
        if (noting_) {
            for (unsigned lanes = Lanes(notes) & upToEnd; lanes != 0; lanes &= lanes - 1) {
                note(at + static_cast<std::size_t>(std::countr_zero(lanes)));
            }
        }
        if (ends != 0) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(ends));
            if (CharacterAt('\n')) {
                mark = end;
                break;
            }
            line.end = end + 1;
            return;
        }
    }
    for (; mark == length && at < length; ++at) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (CharacterAt(c) || WordAt(text, at, length)) {
            mark = at;
        } else if (c == '\n') {
            line.end = at + 1;
            return;
        } else if (noting_ && c == noteFirst_[0] && at + 1 < length &&
                   static_cast<unsigned char>(text[at + 1]) == noteSecond_[0]) {
            note(at);
        }
    }
    line.marked = mark != length;
    const void* feed = line.marked ? std::memchr(text + mark, '\n', length - mark) : nullptr;
    line.end = feed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(feed) - text) + 1
                               : length;
}
