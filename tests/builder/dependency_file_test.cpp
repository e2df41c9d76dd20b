/*
 * Feeds make-syntax dependency text to ParseDependencyText and checks which prerequisite names
 * come back, or that nothing does. The cases go through Parse, whose two lambdas stand in for the
 * disk check and for the toolchain's path mapping, so a result depends on the text alone.
 */
#include "builder/dependency_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;
using Names = std::vector<std::string>;

// A path exists here unless it contains "missing". The "TOOLS" prefix marks the names that went
// through the second callback.
std::optional<Names> Parse(std::string_view text, std::string_view source = "main.c") {
    return ParseDependencyText(
        text, source,
        [](const std::string& path) { return path.find("missing") == std::string::npos; },
        [](const std::string& path) { return "TOOLS" + path; });
}

TEST(DependencyFile, ReadsContinuationLinesInBothLineEnds) {
    for (const char* text : {"main.o: main.c inc/a.h \\\r\n inc/my\\ file.h \\\r\n b.h\r\n",
                             "main.o: main.c inc/a.h \\\n inc/my\\ file.h \\\n b.h\n"}) {
        EXPECT_THAT(Parse(text).value(), ElementsAre("inc\\a.h", "inc\\my file.h", "b.h")) << text;
    }
}

TEST(DependencyFile, KeepsTheLastCharacterOfEveryNameWithLineFeedsAlone) {
    EXPECT_THAT(Parse("main.o: main.c \\\n a.h \\\n bb.h\n").value(), ElementsAre("a.h", "bb.h"));
}

TEST(DependencyFile, NamesAreFoundAfterTheEscapedSource) {
    EXPECT_THAT(Parse("my\\ main.o: my\\ main.c x.h\n", "my main.c").value(), ElementsAre("x.h"));
    // A text that does not name the source gives no value at all, which differs from the empty
    // list of a source without prerequisites.
    EXPECT_FALSE(Parse("other.o: other.c x.h\n").has_value());
    EXPECT_FALSE(Parse("").has_value());
}

TEST(DependencyFile, SourceWithoutLineFeedAfterItGivesNoPrerequisites) {
    EXPECT_THAT(Parse("main.o: main.c").value(), ElementsAre());
    // A last line without its line end still counts.
    EXPECT_THAT(Parse("main.o: main.c \\\n a.h").value(), ElementsAre("a.h"));
}

TEST(DependencyFile, AMissingLastNameOnALineIsTheToolchainsOwn) {
    EXPECT_THAT(Parse("main.o: main.c a.h ../lib/missing.h\n").value(),
                ElementsAre("a.h", "TOOLS..\\lib\\missing.h"));
}

TEST(DependencyFile, OddBytesAndHugeLinesStayInBounds) {
    std::string text = "main.o: main.c ";
    text += std::string(1 << 20, 'x');
    text += " \\";
    // The length 8 takes in the literal's terminator, so the text holds a zero byte in the middle
    // and one at its end.
    text += std::string("\0\xff\r\r \\\n", 8);
    EXPECT_TRUE(Parse(text).has_value());
    EXPECT_TRUE(Parse("main.c\\").has_value());
    EXPECT_TRUE(Parse("main.c \\\n\\\n \\\r\n").has_value());
}

}  // namespace
