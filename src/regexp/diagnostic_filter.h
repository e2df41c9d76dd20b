// The diagnostic filter: cuts a tool's output into lines, rewrites the location of each
// diagnostic ("main.c:12: error: ...") into the form the output window jumps to
// ("main.c(12): error: ..."), makes relative file names absolute against the project folder, and
// counts error and warning lines.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "regexp/line_scan.h"
#include "regexp/regexp.h"

// The character types of the filter's expressions: line feed and carriage return are line
// breaks, the other values below 33 blanks. In word mode the values of 128 and above, letters,
// digits and "_" are word characters and the rest other characters; without it every value from
// 33 up is an other character.
CharacterTypeTable MakeCharacterTypes(bool wordMode);

enum class LineKind { kPlain, kError, kWarning };

// How a line counts, by case-sensitive substrings, first rule first: the error keyword or "Error"
// make an error; the warning keyword or "Warning" a warning; "undefined", "unknow", "illegal" or
// "fatal" an error.
LineKind ClassifyLine(std::string_view line, std::string_view errorKeyword,
                      std::string_view warningKeyword);

// ClassifyLine for many lines with the same keywords, which must outlive it.
class LineClassifier {
public:
    LineClassifier(std::string_view errorKeyword, std::string_view warningKeyword);
    LineKind Classify(std::string_view line) const;
    // Gives scan the words, so that a line in which the scan finds none is plain. False when
    // the scan cannot look for them all (a word shorter than two characters).
    bool AddWords(LineScan& scan) const;

private:
    struct Word {
        std::string_view text;
        int rule;  // 1: an error; 2: else a warning; 3: else an error
    };
    // The word of the best rule below best that begins at the position at of line; best if none.
    int BestAt(std::string_view line, std::size_t at, int best) const;

    std::array<Word, 8> words_;
    std::array<std::uint8_t, 256> startsWith_{};  // the words that begin with each character
    int everyLine_ = 4;                           // the rule of an empty word, found in every line
    // Where every word has two characters or more, the pairs that begin them, each character
    // repeated over a block of 16: the line is searched for the pairs 16 positions at a time.
    using Block = unsigned char __attribute__((vector_size(16)));
    std::array<Block, 8> firsts_{};
    std::array<Block, 8> seconds_{};
    std::size_t pairs_ = 0;
};

// Makes the relative file name in a line absolute against base, the project folder without a
// trailing "\". A "..\" stands for the folder above base, and each "..\" right after it for one
// folder further up; whatever precedes the first "..\" is dropped. Then the first ".\" and
// whatever precedes it give way to base.
void FixRelativePath(std::string& line, std::string_view base);
// The same with the folder above base that a "..\" stands for: FolderAboveBase(base).
void FixRelativePath(std::string& line, std::string_view base, std::string_view parent);
std::string_view FolderAboveBase(std::string_view base);

class DiagnosticFilter {
public:
    // The size the result starts with when there is text.
    static constexpr std::size_t kInitialCapacity = 2048;

    // Filters length bytes of text, which must outlive the filter. Any bytes may occur.
    DiagnosticFilter(const char* text, int length, std::string baseFolder);

    // Filters the whole text: each match of linePattern is a line, and so is whatever follows
    // the last one. A line that locationPattern matches becomes the replacement; every line is
    // counted, has its path fixed and is appended to the result. False for a null argument, a
    // pattern that does not compile, an empty text, or a lack of memory (the lines done so far
    // stay).
    //
    // What the keywords alone would count wrongly is counted by what the line is
    // (diagnostic_lines.h): the source that GCC quotes under a diagnostic is appended as it is
    // and never counted; ld's context lines are not counted, and each problem it names is one
    // error, the lines of one overflowing region together one; the driver's closing line after
    // ld failed counts only when nothing before it did.
    bool Run(const char* linePattern, const char* locationPattern, const char* replacement,
             const char* errorKeyword, const char* warningKeyword);

    const std::string& Result() const { return result_; }
    // Bytes the result may take, its terminating zero included, before it grows; 0 when there is
    // no text and so no result.
    std::size_t ResultCapacity() const { return capacity_; }
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }

private:
    void TakeLine(CRegExp& location, int start, int end, const char* replacement,
                  const LineClassifier& keywords);
    LineKind Count(std::string_view raw, std::string_view line, const LineClassifier& keywords);
    void TakePlainLine(std::string_view raw, const LineScan::Line& scanned);
    void AppendFixed();
    void Append(std::string_view line, std::string_view more = {});

    const char* text_;
    int length_;
    std::string base_;
    std::size_t parentLength_;  // of the folder above base_, which begins it
    CharacterTypeTable types_;
    std::string result_;
    std::size_t capacity_ = 0;
    int errors_ = 0;
    int warnings_ = 0;
    std::string work_;      // the substitution of the current line
    std::string line_;      // the current line
    bool inQuote_ = false;  // the last line was a located diagnostic or what GCC quotes under it
    std::set<std::string, std::less<>> regions_;  // the regions whose overflow was counted
};
