// Finds where a line ends and whether it holds any of a few characters or words, in one pass
// over the line, 16 positions at a time; on the way it notes where one more pair of characters
// stands. The filter asks it which lines none of its checks can change or count, and where the
// path fix of such a line has to look.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class LineScan {
public:
    static constexpr std::size_t kMaxCharacters = 4;
    static constexpr std::size_t kMaxWords = 8;
    static constexpr std::size_t kMaxNotes = 8;

    LineScan();

    // Adds a character to look for; false when there are kMaxCharacters already. The characters
    // come before the words.
    bool AddCharacter(unsigned char c);
    // Adds a word to look for, which must outlive the scan; false for a word shorter than two
    // characters or when there are kMaxWords already.
    bool AddWord(std::string_view word);
    // Sets the pair whose places are noted: first followed by second.
    void NotePair(unsigned char first, unsigned char second);

    struct Line {
        std::size_t end = 0;  // just after the line feed, or the length of the text
        bool marked = false;  // one of the characters or words begins in the line
        // Where the noted pair stands in a line that is not marked, from the line's start, the
        // first kMaxNotes of them; noteCount may be larger, when there are more.
        std::array<std::size_t, kMaxNotes> notes{};
        std::size_t noteCount = 0;
    };
    // The line of the length bytes at text that begins at from, which is below length. A word
    // that begins in the line is found even where it runs on past the line's end.
    void Next(const char* text, std::size_t from, std::size_t length, Line& line) const;

private:
    using Block = unsigned char __attribute__((vector_size(16)));
    template <std::size_t kPairs>
    void Scan(const char* text, std::size_t from, std::size_t length, Line& line) const;
    bool CharacterAt(unsigned char c) const;
    bool WordAt(const char* text, std::size_t at, std::size_t length) const;

    std::array<Block, kMaxCharacters> characters_{};
    std::size_t characterCount_ = 0;
    std::array<std::string_view, kMaxWords> words_{};
    std::size_t wordCount_ = 0;
    // The pairs of characters that begin the words that hold none of the characters, each
    // repeated over a block; a word with a character is found through it.
    std::array<Block, kMaxWords> firsts_{};
    std::array<Block, kMaxWords> seconds_{};
    std::size_t pairCount_ = 0;
    Block noteFirst_{};
    Block noteSecond_{};
    bool noting_ = false;
};
