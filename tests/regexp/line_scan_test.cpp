#include "regexp/line_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

constexpr std::string_view kWords[] = {"error:",    "Error",  "warning:", "Warning",
                                       "undefined", "unknow", "illegal",  "fatal"};

struct Expected {
    std::size_t end;
    bool marked;
    std::vector<std::size_t> notes;
};

// The line that begins at from, read one position at a time.
Expected ReadLine(std::string_view text, std::size_t from) {
    const std::size_t feed = text.find('\n', from);
    const std::size_t last = feed == std::string_view::npos ? text.size() - 1 : feed;
    Expected line{feed == std::string_view::npos ? text.size() : feed + 1, false, {}};
    for (std::size_t at = from; at <= last; ++at) {
        const std::string_view rest = text.substr(at, last + 1 - at);
        line.marked = line.marked || text[at] == ':' || text[at] == '`';
        for (std::string_view word : kWords) {
            line.marked = line.marked || rest.starts_with(word);
        }
        if (rest.starts_with(".\\")) {
            line.notes.push_back(at - from);
        }
    }
    return line;
}

// Scans every line of text, in a buffer of exactly its size so that reading past it shows, and
// compares each with ReadLine.
void ExpectEveryLineRead(const std::string& text, LineScan::Blocks blocks) {
    LineScan scan(blocks);
    ASSERT_TRUE(scan.AddCharacter(':'));
    ASSERT_TRUE(scan.AddCharacter('`'));
    for (std::string_view word : kWords) {
        ASSERT_TRUE(scan.AddWord(word));
    }
    scan.NotePair('.', '\\');
    auto copy = std::make_unique<char[]>(text.size());
    std::copy(text.begin(), text.end(), copy.get());
    LineScan::Line line;
    for (std::size_t from = 0; from < text.size(); from = line.end) {
        scan.Next(copy.get(), from, text.size(), line);
        const Expected expected = ReadLine(text, from);
        ASSERT_EQ(line.end, expected.end) << '"' << text << "\" at " << from;
        ASSERT_EQ(line.marked, expected.marked) << '"' << text << "\" at " << from;
        if (!line.marked) {
            ASSERT_EQ(line.noteCount, expected.notes.size()) << '"' << text << "\" at " << from;
            for (std::size_t n = 0; n < std::min(line.noteCount, LineScan::kMaxNotes); ++n) {
                ASSERT_EQ(line.notes[n], expected.notes[n]) << '"' << text << "\" at " << from;
            }
        }
    }
}

// Each piece at every position of lines longer and shorter than the blocks the scan reads,
// among pieces that begin the words and the noted pair without completing them, in every width.
TEST(LineScan, FindsLineEndsMarksAndNotesWhereverTheyStand) {
    const std::string pieces[] = {"Error",     "Warning",
                                  "undefined", "unknow",
                                  "illegal",   "fatal",
                                  "error:",    "warning:",
                                  ":",         "`",
                                  ".\\",       "..\\",
                                  "\r\n",      "\n",
                                  "\0"s,       "Err",
                                  "Warn",      "uni",
                                  "ill",       "fata",
                                  "error",     "-Wall",
                                  ".",         "\\",
                                  "x",         "abcdefghijklmnop"};
    const std::string fillers[] = {"a", "bc", "-I", "\\", " "};
    std::uint32_t seed = 11;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (LineScan::Blocks blocks :
         {LineScan::Blocks::kWidest, LineScan::Blocks::k16, LineScan::Blocks::kNone}) {
        for (const std::string& piece : pieces) {
            for (std::size_t before = 0; before < 70; ++before) {
                const std::string text = std::string(before, 'q') + piece + "q\n" + piece;
                ExpectEveryLineRead(text, blocks);
            }
        }
        for (int round = 0; round < 3000; ++round) {
            std::string text;
            for (std::size_t size = next() % 300; text.size() < size;) {
                text += next() % 3 == 0 ? pieces[next() % std::size(pieces)]
                                        : fillers[next() % std::size(fillers)];
            }
            if (!text.empty()) {
                ExpectEveryLineRead(text, blocks);
            }
        }
    }
}

TEST(LineScan, ManyNotesAreCountedBeyondThoseItKeeps) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += " .\\x";
    }
    text += "\n";
    for (LineScan::Blocks blocks :
         {LineScan::Blocks::kWidest, LineScan::Blocks::k16, LineScan::Blocks::kNone}) {
        ExpectEveryLineRead(text, blocks);
        LineScan scan(blocks);
        scan.NotePair('.', '\\');
        LineScan::Line line;
        scan.Next(text.data(), 0, text.size(), line);
        EXPECT_EQ(line.noteCount, 20u);
        EXPECT_EQ(line.notes[LineScan::kMaxNotes - 1], 4 * (LineScan::kMaxNotes - 1) + 1);
    }
}

TEST(LineScan, TakesNoWordItCannotLookFor) {
    struct Case {
        std::string_view word;
        bool taken;
    };
    const Case cases[] = {{"", false},  {"x", false},  {"ab", false},
                          {"a:", true}, {"abc", true}, {":", false}};
    for (const Case& c : cases) {
        LineScan scan;
        ASSERT_TRUE(scan.AddCharacter(':'));
        EXPECT_EQ(scan.AddWord(c.word), c.taken) << c.word;
    }
    LineScan scan;
    for (unsigned char c : {'a', 'b', 'c', 'd'}) {
        EXPECT_TRUE(scan.AddCharacter(c));
    }
    EXPECT_TRUE(scan.AddCharacter('a'));  // known already
    EXPECT_FALSE(scan.AddCharacter('e'));
}

}  // namespace
