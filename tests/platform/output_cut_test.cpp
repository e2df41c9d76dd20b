// What RunCommand hands the plug-in of an output that does not fit: the start and the end, cut at
// line ends, with one line between them that counts what was left out, all within the buffer.
#include "platform/output_cut.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// An output of count numbered lines, "line 1: ...\n" up to "line N: error: the last\n".
std::string NumberedLines(int count) {
    std::string text;
    for (int i = 1; i < count; ++i) {
        text += "line " + std::to_string(i) + ": warning: something\n";
    }
    return text + "line " + std::to_string(count) + ": error: the last\n";
}

// What the platform keeps of an output for a buffer with room bytes: the first room bytes, and of
// the rest the last room bytes.
std::string Cut(const std::string& output, std::size_t room) {
    const std::string head = output.substr(0, room);
    const std::string rest = output.size() > room ? output.substr(room) : std::string();
    const std::string tail = rest.size() > room ? rest.substr(rest.size() - room) : rest;
    return platform::CutOutput(head, tail, output.size(), room);
}

struct Parts {
    std::string start, line, end;
};

// The text around its one cut line; fails the test when there is none.
Parts Split(const std::string& text) {
    const std::size_t at = text.find("lodestar: output cut after ");
    EXPECT_NE(at, std::string::npos) << text;
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t lineEnd = text.find('\n', at);
    return {text.substr(0, at), text.substr(at, lineEnd + 1 - at), text.substr(lineEnd + 1)};
}

TEST(CutOutput, AnOutputThatFitsIsWhole) {
    const std::string output = NumberedLines(10);
    EXPECT_EQ(Cut(output, output.size()), output);
    EXPECT_EQ(Cut(output, output.size() + 100), output);
    EXPECT_EQ(Cut("", 100), "");
}

// The start and the end are pieces of the output that begin and end at line ends, the line between
// them counts exactly what is missing, and the whole fits the buffer.
TEST(CutOutput, KeepsTheStartAndTheEndAtLineEndsWithinTheBuffer) {
    const std::regex cutLine(
        "lodestar: output cut after ([0-9]+) bytes: ([0-9]+) bytes left out, the last ([0-9]+) "
        "bytes follow\n");
    struct Case {
        int lines;
        std::size_t room;
    } const cases[] = {
        {6000, 81919}, {600, 4096}, {100000, 81919}, {200, 400}, {50, 1000},
    };
    for (const Case& c : cases) {
        const std::string output = NumberedLines(c.lines);
        ASSERT_GT(output.size(), c.room);
        const std::string text = Cut(output, c.room);
        EXPECT_LE(text.size(), c.room) << c.lines << " lines, room " << c.room;
        const Parts parts = Split(text);
        std::smatch numbers;
        ASSERT_TRUE(std::regex_match(parts.line, numbers, cutLine)) << parts.line;
        EXPECT_EQ(std::stoull(numbers[1]), parts.start.size());
        EXPECT_EQ(std::stoull(numbers[3]), parts.end.size());
        EXPECT_EQ(parts.start.size() + std::stoull(numbers[2]) + parts.end.size(), output.size());
        EXPECT_EQ(output.rfind(parts.start, 0), 0u) << "the start is the output's start";
        EXPECT_EQ(output.substr(output.size() - parts.end.size()), parts.end);
        EXPECT_EQ(parts.start.back(), '\n');
        EXPECT_EQ(output[output.size() - parts.end.size() - 1], '\n') << "the end starts a line";
        EXPECT_NE(parts.end.find("error: the last\n"), std::string::npos) << "the last error stays";
        // The room goes to the output, but for the line ends each side is cut at and the widest
        // numbers the line may need.
        const std::size_t longestLine = std::string("line 100000: warning: something\n").size();
        EXPECT_GT(parts.start.size() + parts.end.size() + parts.line.size() + 2 * longestLine + 64,
                  c.room);
        EXPECT_GT(parts.start.size(), c.room / 2 - longestLine - 100) << "half for the start";
        EXPECT_GT(parts.end.size(), c.room / 2 - longestLine - 100) << "half for the end";
    }
}

// Without line ends the parts are cut where the room ends, and the cut line still starts a line.
TEST(CutOutput, AnOutputWithoutLineEndsIsCutWhereTheRoomEnds) {
    const std::string output(5000, 'x');
    const std::string text = Cut(output, 1000);
    EXPECT_LE(text.size(), 1000u);
    const Parts parts = Split(text);
    ASSERT_FALSE(parts.start.empty());
    EXPECT_EQ(parts.start.back(), '\n');
    EXPECT_EQ(parts.start.substr(0, parts.start.size() - 1),
              std::string(parts.start.size() - 1, 'x'));
    EXPECT_EQ(parts.end, std::string(parts.end.size(), 'x'));
    EXPECT_GT(parts.end.size(), 300u);
}

// Where nothing lies between what the platform kept, the end may begin inside the first part.
TEST(CutOutput, TheEndMayReachBackIntoWhatTheStartHolds) {
    const std::string output = NumberedLines(60);
    const std::size_t room = output.size() - 10;
    const std::string text = Cut(output, room);
    EXPECT_LE(text.size(), room);
    const Parts parts = Split(text);
    EXPECT_EQ(output.substr(output.size() - parts.end.size()), parts.end);
    EXPECT_GT(parts.end.size(), 10u);
}

// A buffer too small for the line and a useful part on each side gets the start alone.
TEST(CutOutput, ATinyBufferGetsTheStartAlone) {
    const std::string output = NumberedLines(100);
    for (const std::size_t room : {std::size_t{0}, std::size_t{5}, std::size_t{100}}) {
        EXPECT_EQ(Cut(output, room), output.substr(0, room)) << room;
    }
}

}  // namespace
