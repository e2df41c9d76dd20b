// A small regular-expression engine: a pattern compiles into a byte program inside the object,
// which a recursive backtracking matcher runs over a CharSource. Matched groups can be substituted
// into a replacement template. Nothing is allocated while compiling or matching.
//
// Syntax: "." any character; "^" first in the pattern: the search start; "$" last in the pattern:
// the search end; "[...]" a class ("[^...]" its complement, "x-y" a range); "*" and "+" zero or
// more and one or more of the item before; "(" ")" (or "\(" "\)", see Compile) a group, nine at
// most; "\1" to "\9" what a group matched; "\<" "\>" the beginning and end of a word; "\a" "\b"
// "\f" "\n" "\r" "\t" "\v" the control characters; "\" and any other character that character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "regexp/char_source.h"

// The type of each character value; the user of an expression supplies the table.
enum CharacterType : std::uint8_t {
    kBlankCharacter = 0,      // control characters and the blank, except line feed and return
    kLineBreakCharacter = 1,  // line feed and carriage return
    kWordCharacter = 2,       // what "\<" and "\>" take as part of a word
    kOtherCharacter = 3,
};

using CharacterTypeTable = std::array<std::uint8_t, 256>;

// The program's elements: an opcode byte, then its operands.
enum RegExpOpcode : std::uint8_t {
    kOpEnd = 0,   // end of the program, or of a repeated item
    kOpChr = 1,   // one byte: the character
    kOpAny = 2,   // any one character before the search end
    kOpCcl = 3,   // 32 bytes: the set, character c at bit c % 8 of byte c / 8
    kOpBol = 4,   // the search start
    kOpEol = 5,   // at or after the search end
    kOpBot = 6,   // one byte: group number; records the group's start
    kOpEot = 7,   // one byte: group number; records the group's end
    kOpBow = 8,   // beginning of a word
    kOpEow = 9,   // end of a word
    kOpRef = 10,  // one byte: group number; what the group matched, once more
    kOpClo = 11,  // the repeated item, then kOpEnd; zero or more repetitions
};

class CRegExp {
public:
    static constexpr int kGroupCount = 10;  // the whole match and groups 1 to 9
    static constexpr std::size_t kProgramSize = 2048;
    static constexpr std::size_t kSetSize = 32;

    // types must outlive the expression; a null table makes no character a word character.
    explicit CRegExp(const CharacterTypeTable* types);

    // Compiles length bytes of pattern. Null on success, else the reason, and the program is
    // empty then (it matches nothing). A null pattern or a length of 0 keeps the previous program
    // (and fails when there is none); a negative length compiles the empty program. Without
    // caseSensitive a letter matches both cases. With plainParentheses "(" and ")" form groups and
    // "\(" "\)" are the characters; without it the other way round.
    const char* Compile(const char* pattern, int length, bool caseSensitive, bool plainParentheses);

    // Searches [start, end) of source. On success group 0 holds the match and groups 1 to 9 what
    // they matched; after a failure every group is unset. "^" and the word tests see start as the
    // beginning of the text.
    bool Execute(const CharSource& source, int start, int end);

    // Writes template with the groups of the last match filled in into output, at most size bytes
    // with the terminating zero. "&" and "\0" stand for the whole match, "\1" to "\9" for the
    // groups, "\" and any other character for that character. Fails for an empty template, for a
    // group holding a zero character, and when the text does not fit; output is then empty.
    bool Substitute(const CharSource& source, const char* replacement, char* output,
                    std::size_t size) const;

    // Sets every group start and end to -1.
    void ResetGroups();

    bool IsCompiled() const { return compiled_; }
    // Set when the last search met a closure over an item it cannot repeat.
    bool MatchFault() const { return matchFault_; }
    // -1 when unset. n from 0 to 9.
    int GroupStart(int n) const { return groupStart_[n]; }
    int GroupEnd(int n) const { return groupEnd_[n]; }
    std::span<const std::uint8_t, kProgramSize> Program() const { return program_; }
    // A character that every match holds, so that a text without it matches nothing; -1 when
    // the program requires none.
    int NeededCharacter() const { return compiled_ ? requiredCharacter_ : -1; }

private:
    template <class Text>
    bool Search(const Text& at, int start, int end);
    template <class Text>
    bool Match(const Text& at, int position, std::size_t pc, int& matchEnd);
    bool IsWord(char c) const;

    std::array<int, kGroupCount> groupStart_;
    std::array<int, kGroupCount> groupEnd_;
    int lineStart_ = 0;
    int searchEnd_ = 0;
    std::array<std::uint8_t, kProgramSize> program_{};
    bool compiled_ = false;
    bool referencesOpenGroup_ = false;  // a reference to a group from inside that group
    // A character that every match holds, outside any closure (the ":" of "x:[0-9]+"); -1 when
    // the program requires none. A text without it cannot match: memchr tells before the matcher
    // runs.
    int requiredCharacter_ = -1;
    std::array<std::uint8_t, kSetSize> classBuffer_{};
    bool matchFault_ = false;
    const CharacterTypeTable* types_;
};
