// How the matcher reads a text, and scans it for the closures: a TextCharSource's bytes
// directly, which spares a call per character, and any other CharSource through GetAt. Both read
// 0 at every position outside the text. Used by regexp_match.cpp only.
#pragma once

#include <cstddef>
#include <cstring>

#include "regexp/char_source.h"

namespace regexp_text {

// Both scan alike: Skip gives the first position from position on, below end, whose character
// does not satisfy take (end when there is none); SkipTo the first that holds a character;
// SkipBack the last, going down, whose character some offset further on is the one wanted.
struct DirectText {
    const char* text;
    unsigned length;

    char operator()(int position) const {
        return static_cast<unsigned>(position) < length ? text[position] : '\0';
    }

    template <class Take>
    int Skip(int position, int end, Take take) const {
        if (static_cast<unsigned>(position) < length && position < end) {
            const int inText = end < static_cast<int>(length) ? end : static_cast<int>(length);
            const char* p = text + position;
            const char* const stop = text + inText;
            while (p != stop && take(*p)) {
                ++p;
            }
            position = static_cast<int>(p - text);
            if (p != stop) {
                return position;
            }
        }
        while (position < end && take((*this)(position))) {
            ++position;
        }
        return position;
    }

    // The first position from position on, below end, that holds c; end when there is none.
    int SkipTo(int position, int end, char c) const {
        if (static_cast<unsigned>(position) < length && position < end) {
            const int inText = end < static_cast<int>(length) ? end : static_cast<int>(length);
            const auto* found = static_cast<const char*>(
                std::memchr(text + position, c, static_cast<std::size_t>(inText - position)));
            if (found != nullptr) {
                return static_cast<int>(found - text);
            }
            position = inText;
        }
        return Skip(position, end, [c](char x) { return x != c; });
    }

    // The last position from `from` down to, not including, low whose character `offset` further
    // on is wanted; low when there is none. from + offset must not overflow.
    int SkipBack(int from, int low, int offset, char wanted) const {
        // Past the end of the text every character reads as 0.
        while (from > low && static_cast<unsigned>(from + offset) >= length) {
            if ((*this)(from + offset) == wanted) {
                return from;
            }
            --from;
        }
        if (from <= low) {
            return from;
        }
        int i = from + offset;
        const int lowest = low + 1 + offset > 0 ? low + 1 + offset : 0;
        while (i >= lowest && text[i] != wanted) {
            --i;
        }
        if (i >= lowest) {
            return i - offset;
        }
        from = lowest - 1 - offset;  // before the text, where it reads as 0 again
        while (from > low && (*this)(from + offset) != wanted) {
            --from;
        }
        return from;
    }
};

struct SourceText {
    const CharSource& source;

    char operator()(int position) const { return source.GetAt(position); }

    template <class Take>
    int Skip(int position, int end, Take take) const {
        while (position < end && take(source.GetAt(position))) {
            ++position;
        }
        return position;
    }

    int SkipTo(int position, int end, char c) const {
        return Skip(position, end, [c](char x) { return x != c; });
    }

    int SkipBack(int from, int low, int offset, char wanted) const {
        while (from > low && source.GetAt(from + offset) != wanted) {
            --from;
        }
        return from;
    }
};

}  // namespace regexp_text
