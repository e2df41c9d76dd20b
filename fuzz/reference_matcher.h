// The matcher written the plain way, step by step, without any of the engine's shortcuts: one
// GetAt per character, every closure given back one position at a time with a full attempt at
// each. The regexp fuzzer runs it over the engine's compiled program and compares.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <span>

#include "regexp/char_source.h"
#include "regexp/regexp.h"

// Runs a compiled program over a source and leaves the positions of the match and its groups in
// starts and ends. Execute picks the positions to try from the first opcode, and Match runs the
// program from one of them, calling itself only to try what follows a closure. The range and
// source set by Execute are shared by all the helpers, so Match depends on Execute having set
// them.
class ReferenceMatcher {
public:
    // Keeps a view of the program and a reference to the types, so both must outlive the matcher.
    ReferenceMatcher(std::span<const std::uint8_t> program, const CharacterTypeTable& types)
        : program_(program), types_(types) {}

    bool Execute(const CharSource& source, int start, int end) {
        source_ = &source;
        lineStart_ = start;
        end_ = end;
        // Cleared once for each call, not for each position tried. A failed attempt does not undo
        // the groups it set; a later pass over the same opcodes overwrites them.
        starts.fill(-1);
        ends.fill(-1);
        int position = start;
        int matchEnd = 0;
        bool found = false;
        switch (program_[0]) {
            case kOpEnd:
                return false;
            case kOpBol:
                found = Match(start, 0, matchEnd);
                break;
            case kOpEol:
                // A leading end-of-line matches only as the whole pattern. An end of -1 is
                // refused, as a match there could not be told from an unset group.
                if (program_[1] != kOpEnd || end == -1) {
                    return false;
                }
                // The match is empty and lies at end without any character being read, even when
                // end is before start.
                position = matchEnd = end;
                found = true;
                break;
            default:
                // The end itself is not tried, so an empty range finds nothing here, not even for
                // a pattern that could match no characters.
                for (; position < end; ++position) {
                    if (Match(position, 0, matchEnd)) {
                        found = true;
                        break;
                    }
                }
        }
        if (!found) {
            starts.fill(-1);
            ends.fill(-1);
            return false;
        }
        starts[0] = position;
        ends[0] = matchEnd;
        return true;
    }

    // Index 0 is the whole match and the others are the groups, with each end one past the last
    // character. All are -1 after a search that finds nothing.
    std::array<int, CRegExp::kGroupCount> starts{};
    std::array<int, CRegExp::kGroupCount> ends{};

private:
    char At(int position) const { return source_->GetAt(position); }
    bool Word(char c) const { return types_[static_cast<unsigned char>(c)] == kWordCharacter; }
    static bool In(const std::uint8_t* set, char c) {
        const auto v = static_cast<unsigned char>(c);
        // The set has one bit per character value, lowest bit first: 'A' is 65, so it is bit 1 of
        // byte 8. Going through unsigned char keeps the index from being negative.
        return (set[v / 8] >> (v % 8)) & 1u;
    }
    // Refuses to step past INT_MAX, where the addition would overflow a signed int. It is used
    // where no comparison with end_ bounds the position.
    static bool Step(int& position) {
        if (position == INT_MAX) {
            return false;
        }
        ++position;
        return true;
    }

    bool Match(int position, std::size_t pc, int& matchEnd) {
        for (;;) {
            const std::uint8_t* op = &program_[pc];
            switch (op[0]) {
                case kOpEnd:
                    matchEnd = position;
                    return true;
                case kOpChr:
                    // A single character is not held to end_; what the source returns there
                    // decides, so a match can run past the end of the range. The character classes
                    // below do the same, but closures stop at end_.
                    if (At(position) != static_cast<char>(op[1]) || !Step(position)) {
                        return false;
                    }
                    pc += 2;
                    break;
                case kOpAny:
                    if (position >= end_) {
                        return false;
                    }
                    ++position;
                    pc += 1;
                    break;
                case kOpCcl:
                    if (!In(op + 1, At(position)) || !Step(position)) {
                        return false;
                    }
                    // One byte of opcode and the 32 bytes of the set.
                    pc += 33;
                    break;
                case kOpBol:
                    if (position != lineStart_) {
                        return false;
                    }
                    pc += 1;
                    break;
                case kOpEol:
                    if (position < end_) {
                        return false;
                    }
                    pc += 1;
                    break;
                case kOpBot:
                    starts[op[1]] = position;
                    pc += 2;
                    break;
                case kOpEot:
                    ends[op[1]] = position;
                    pc += 2;
                    break;
                case kOpBow:
                    // At the start of the line the character before is not read and counts as no
                    // word character. In "ab cd" searched from 0, words begin at 0 and 3.
                    if ((position != lineStart_ && Word(At(position - 1))) || !Word(At(position))) {
                        return false;
                    }
                    pc += 1;
                    break;
                case kOpEow:
                    if (position == lineStart_ || !Word(At(position - 1)) || Word(At(position))) {
                        return false;
                    }
                    pc += 1;
                    break;
                case kOpRef: {
                    // A group with both positions still -1 gives no rounds, so a reference to it
                    // matches the empty text.
                    const int groupEnd = ends[op[1]];
                    for (int k = starts[op[1]]; k < groupEnd; ++k) {
                        if (At(k) != At(position) || !Step(position)) {
                            return false;
                        }
                    }
                    pc += 2;
                    break;
                }
                case kOpClo: {
                    const std::uint8_t* item = op + 1;
                    int furthest = position;
                    std::size_t size = 0;
                    if (item[0] == kOpAny) {
                        // Every position up to end_ qualifies, so none is read. A position already
                        // past end_ stays where it is, leaving zero repetitions.
                        furthest = furthest < end_ ? end_ : furthest;
                        size = 1;
                    } else if (item[0] == kOpChr) {
                        while (furthest < end_ && At(furthest) == static_cast<char>(item[1])) {
                            ++furthest;
                        }
                        size = 2;
                    } else if (item[0] == kOpCcl) {
                        while (furthest < end_ && In(item + 1, At(furthest))) {
                            ++furthest;
                        }
                        size = 33;
                    } else {
                        return false;
                    }
                    // Longest first. The program goes on after the closure opcode, its item and
                    // one more byte: for a closure of one character at 0, that is at 4. For "a*ab"
                    // over "aab", furthest is 2; the rest fails there, then matches from 1 and
                    // ends at 3.
                    for (int at = furthest;; --at) {
                        if (Match(at, pc + 1 + size + 1, matchEnd)) {
                            return true;
                        }
                        // Tested after the attempt, so that zero repetitions are tried too before
                        // the closure fails.
                        if (at == position) {
                            return false;
                        }
                    }
                }
                default:
                    return false;
            }
        }
    }

    std::span<const std::uint8_t> program_;
    const CharacterTypeTable& types_;
    const CharSource* source_ = nullptr;
    int lineStart_ = 0;
    int end_ = 0;
};
