// Searching with a compiled expression: a recursive backtracking matcher that recurses once per
// closure and gives a closure back one position at a time.
#include <bit>
#include <climits>
#include <cstring>
#include <iterator>
#include <typeinfo>

#include "regexp/regexp.h"
#include "regexp/regexp_text.h"

namespace {

using regexp_text::DirectText;
using regexp_text::SourceText;

constexpr std::size_t kSetItemSize = 1 + CRegExp::kSetSize;

bool InSet(const std::uint8_t* set, char c) {
    const auto value = static_cast<unsigned char>(c);
    return (set[value / 8] >> (value % 8)) & 1u;
}

// Whether the set holds every character but one, and which one that is.
bool AllButOne(const std::uint8_t* set, char& excluded) {
    std::uint64_t words[CRegExp::kSetSize / 8];
    std::memcpy(words, set, sizeof words);
    int missing = -1;
    for (std::size_t i = 0; i < std::size(words); ++i) {
        const std::uint64_t absent = ~words[i];
        if (absent == 0) {
            continue;
        }
        if (missing >= 0 || (absent & (absent - 1)) != 0) {
            return false;  // a second character is missing
        }
        if constexpr (std::endian::native == std::endian::little) {
            missing = static_cast<int>(i * 64) + std::countr_zero(absent);
        } else {
            for (std::size_t byte = i * 8; byte < i * 8 + 8; ++byte) {
                const auto bits = static_cast<std::uint8_t>(~set[byte]);
                if (bits != 0) {
                    missing = static_cast<int>(byte * 8) + std::countr_zero(bits);
                }
            }
        }
    }
    excluded = static_cast<char>(missing);
    return missing >= 0;
}

// Moves past one character; fails rather than run past the largest position.
bool Advance(int& position) {
    if (position == INT_MAX) {
        return false;
    }
    ++position;
    return true;
}

// What the program from some point on must see first, where that can be told without running
// it: the tests of the next characters, at most two, one character apart.
struct Lookahead {
    int count = 0;
    const std::uint8_t* tests[2] = {};

    // The index of a test of one character, the sharpest kind, or -1.
    int Sharpest() const {
        for (int k = count - 1; k >= 0; --k) {
            if (tests[k][0] == kOpChr) {
                return k;
            }
        }
        return -1;
    }
};

// Group marks between the tests are passed over only when passGroups holds, since a skipped
// attempt then does not record its groups.
Lookahead LeadingTests(const std::uint8_t* op, bool passGroups) {
    Lookahead look;
    while (look.count < 2) {
        switch (op[0]) {
            case kOpChr:
                look.tests[look.count++] = op;
                op += 2;
                break;
            case kOpCcl:
                look.tests[look.count++] = op;
                op += kSetItemSize;
                break;
            case kOpAny:
                look.tests[look.count++] = op;
                op += 1;
                break;
            case kOpBot:
            case kOpEot:
                if (!passGroups) {
                    return look;
                }
                op += 2;
                break;
            default:
                return look;
        }
    }
    return look;
}

// False when the program cannot match at position; true when it may. A single character is the
// sharper test, so it goes first.
template <class Text>
bool MayMatch(const Lookahead& look, const Text& at, int position, int end) {
    const bool secondFirst = look.count == 2 && look.tests[1][0] == kOpChr;
    for (int i = 0; i < look.count; ++i) {
        const int k = secondFirst ? 1 - i : i;
        if (position > INT_MAX - k) {
            return true;
        }
        const std::uint8_t* op = look.tests[k];
        const int here = position + k;
        switch (op[0]) {
            case kOpChr:
                if (at(here) != static_cast<char>(op[1])) {
                    return false;
                }
                break;
            case kOpCcl:
                if (!InSet(op + 1, at(here))) {
                    return false;
                }
                break;
            default:  // kOpAny
                if (here >= end) {
                    return false;
                }
                break;
        }
    }
    return true;
}

}  // namespace

CRegExp::CRegExp(const CharacterTypeTable* types) : types_(types) {
    ResetGroups();
    program_[0] = kOpEnd;
}

void CRegExp::ResetGroups() {
    groupStart_.fill(-1);
    groupEnd_.fill(-1);
}

bool CRegExp::IsWord(char c) const {
    return types_ != nullptr && (*types_)[static_cast<unsigned char>(c)] == kWordCharacter;
}

bool CRegExp::Execute(const CharSource& source, int start, int end) {
    if (typeid(source) == typeid(TextCharSource)) {
        const auto& text = static_cast<const TextCharSource&>(source);
        // Every character past the text reads as 0, so a match holds the required character
        // within the text, at or after start.
        if (requiredCharacter_ >= 0 && compiled_) {
            const int from = start > 0 ? start : 0;
            if (from >= text.Length() ||
                std::memchr(text.Text() + from, requiredCharacter_,
                            static_cast<std::size_t>(text.Length() - from)) == nullptr) {
                lineStart_ = start;
                searchEnd_ = end;
                matchFault_ = false;
                ResetGroups();
                return false;
            }
        }
        return Search(DirectText{text.Text(), static_cast<unsigned>(text.Length())}, start, end);
    }
    return Search(SourceText{source}, start, end);
}

template <class Text>
bool CRegExp::Search(const Text& at, int start, int end) {
    lineStart_ = start;
    searchEnd_ = end;
    matchFault_ = false;
    ResetGroups();

    int position = start;
    int matchEnd = 0;
    bool found = false;
    switch (program_[0]) {
        case kOpEnd:
            return false;
        case kOpBol:
            found = Match(at, start, 0, matchEnd);
            break;
        case kOpEol:
            // "$" alone matches the empty text at the end; nothing may follow it.
            if (program_[1] != kOpEnd || end == -1) {
                return false;
            }
            position = end;
            matchEnd = end;
            found = true;
            break;
        case kOpChr: {
            const char first = static_cast<char>(program_[1]);
            while (position < end && at(position) != first) {
                ++position;
            }
            if (position >= end) {
                return false;
            }
            [[fallthrough]];
        }
        default:
            for (; position < end; ++position) {
                if (Match(at, position, 0, matchEnd)) {
                    found = true;
                    break;
                }
            }
            break;
    }
    if (!found) {
        ResetGroups();  // no half-recorded groups of a failed attempt stay behind
        return false;
    }
    groupStart_[0] = position;
    groupEnd_[0] = matchEnd;
    return true;
}

// Whether the program from pc on matches at position; matchEnd is where the match ends.
template <class Text>
bool CRegExp::Match(const Text& at, int position, std::size_t pc, int& matchEnd) {
    const int end = searchEnd_;
    for (;;) {
        const std::uint8_t* op = &program_[pc];
        switch (op[0]) {
            case kOpEnd:
                matchEnd = position;
                return true;
            case kOpChr:
                if (at(position) != static_cast<char>(op[1]) || !Advance(position)) {
                    return false;
                }
                pc += 2;
                break;
            case kOpAny:
                if (position >= end) {
                    return false;
                }
                ++position;
                pc += 1;
                break;
            case kOpCcl:
                if (!InSet(op + 1, at(position)) || !Advance(position)) {
                    return false;
                }
                pc += kSetItemSize;
                break;
            case kOpBol:
                if (position != lineStart_) {
                    return false;
                }
                pc += 1;
                break;
            case kOpEol:
                if (position < end) {
                    return false;
                }
                pc += 1;
                break;
            case kOpBot:
            case kOpEot:
                if (op[1] >= kGroupCount) {
                    return false;
                }
                (op[0] == kOpBot ? groupStart_ : groupEnd_)[op[1]] = position;
                pc += 2;
                break;
            case kOpBow:
                if ((position != lineStart_ && IsWord(at(position - 1))) || !IsWord(at(position))) {
                    return false;
                }
                pc += 1;
                break;
            case kOpEow:
                if (position == lineStart_ || !IsWord(at(position - 1)) || IsWord(at(position))) {
                    return false;
                }
                pc += 1;
                break;
            case kOpRef: {
                if (op[1] >= kGroupCount) {
                    return false;
                }
                const int groupEnd = groupEnd_[op[1]];
                for (int k = groupStart_[op[1]]; k < groupEnd; ++k) {
                    if (at(k) != at(position) || !Advance(position)) {
                        return false;
                    }
                }
                pc += 2;
                break;
            }
            case kOpClo: {
                // Take as many repetitions as there are, then give them back one at a time
                // until the rest of the program matches.
                const std::uint8_t* item = op + 1;
                int furthest = position;
                std::size_t itemSize = 0;
                switch (item[0]) {
                    case kOpAny:
                        if (furthest < end) {
                            furthest = end;
                        }
                        itemSize = 1;
                        break;
                    case kOpChr:
                        furthest = at.Skip(position, end, [c = static_cast<char>(item[1])](char x) {
                            return x == c;
                        });
                        itemSize = 2;
                        break;
                    case kOpCcl:
                        if (char excluded; AllButOne(item + 1, excluded)) {
                            furthest = at.SkipTo(position, end, excluded);  // "[^\n]*"
                        } else {
                            furthest = at.Skip(position, end,
                                               [set = item + 1](char x) { return InSet(set, x); });
                        }
                        itemSize = kSetItemSize;
                        break;
                    default:
                        matchFault_ = true;
                        return false;
                }
                // Positions where the rest cannot match are passed over without trying it. A
                // skipped attempt records no groups, which only a reference to a group from
                // inside that group could tell.
                const std::size_t rest = pc + 1 + itemSize + 1;
                const Lookahead look = LeadingTests(&program_[rest], !referencesOpenGroup_);
                const int sharp = furthest < INT_MAX ? look.Sharpest() : -1;
                const char wanted = sharp >= 0 ? static_cast<char>(look.tests[sharp][1]) : '\0';
                for (int from = furthest;; --from) {
                    if (sharp >= 0) {
                        from = at.SkipBack(from, position, sharp, wanted);
                    }
                    if (MayMatch(look, at, from, end) && Match(at, from, rest, matchEnd)) {
                        return true;
                    }
                    if (from == position) {
                        return false;
                    }
                }
            }
            default:
                return false;
        }
    }
}
