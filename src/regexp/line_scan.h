// Finds where a line ends and whether it holds any of a few characters or words, in one pass
// over the line, many positions at a time; on the way it notes where one more pair of characters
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

    // How many positions the scan compares at a time: one; 16 where the processor compares
    // that many; as many as the processor compares, 32 at most.
    enum class Blocks { kNone, k16, kWidest };
    explicit LineScan(Blocks blocks = Blocks::kWidest);

    // Adds a character to look for; false when there are kMaxCharacters already. The characters
    // come before the words.
    bool AddCharacter(unsigned char c);
    // Adds a word to look for, which must outlive the scan. False when there are kMaxWords
    // already, and for a word shorter than three characters that holds none of the characters.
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
    // that lies in the line, its line feed included, marks it; one that begins in the line and
    // runs on past its end may mark it too.
    void Next(const char* text, std::size_t from, std::size_t length, Line& line) const;

    // What the scan looks for.
    struct Targets {
        std::array<unsigned char, kMaxCharacters> characters{};  // the unused ones line feeds
        std::size_t characterCount = 0;
        std::array<std::string_view, kMaxWords> words{};
        std::size_t wordCount = 0;
        // The first and third characters of each word that holds none of the characters, which
        // fewer other words share than the first two ("-Wall" begins as "Warning" does); a word
        // that holds one is found through it.
        std::array<std::array<unsigned char, 2>, kMaxWords> starts{};
        std::size_t startCount = 0;
        unsigned char noteFirst = 0;
        unsigned char noteSecond = 0;
        bool noting = false;
        // The same characters, each repeated over a block of 16, as the comparisons take them.
        using Block = unsigned char __attribute__((vector_size(16)));
        std::array<Block, kMaxCharacters> characterBlocks{};
        std::array<std::array<Block, 2>, kMaxWords> startBlocks{};
        std::array<Block, 2> noteBlocks{};
        // What each character may begin: kFeedRole, kCharacterRole, kWordRole, kNoteRole.
        std::array<unsigned char, 256> roles{};
    };
    static constexpr unsigned char kFeedRole = 1;
    static constexpr unsigned char kCharacterRole = 2;
    static constexpr unsigned char kWordRole = 4;
    static constexpr unsigned char kNoteRole = 8;

private:
    Targets targets_;
    std::size_t width_ = 0;  // the positions compared at a time, 0 for one by one
};
