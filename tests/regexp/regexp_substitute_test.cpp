/*
 * Checks how a replacement template is filled in from the groups of a match, what has to be
 * refused, and that the output size is respected. Each test compiles a pattern into the fixture's
 * re, executes it over a TextCharSource and then hands Substitute the same source again, so the
 * source must live until the text is copied. The table of templates goes through Fill, while the
 * null arguments and the size limit call Substitute directly with buffers of their own.
 */
#include <array>
#include <string>

#include "regexp/regexp_fixture.h"

namespace {

class RegExpSubstituteTest : public RegExpTest {
protected:
    // Searches text with pattern and fills replacement in; "<failed>" when either fails.
    std::string Fill(std::string_view pattern, const std::string& text, const char* replacement) {
        // Compile reports success as null.
        EXPECT_EQ(Compile(pattern), nullptr) << pattern;
        // The length is passed along, so a zero character inside text is searched like any other.
        const TextCharSource source(text.data(), static_cast<int>(text.size()));
        if (!re.Execute(source, 0, static_cast<int>(text.size()))) {
            return "<no match>";
        }
        std::array<char, 256> output{};
        if (!re.Substitute(source, replacement, output.data(), output.size())) {
            // A refusal must leave an empty string, not the part copied before it failed.
            EXPECT_EQ(output[0], '\0');
            return "<failed>";
        }
        return output.data();
    }
};

TEST_F(RegExpSubstituteTest, TemplatesFillInTheGroups) {
    using namespace std::string_literals;
    struct Case {
        const char* pattern;
        std::string text;
        const char* replacement;
        std::string result;
    };
    // In the first case the groups are "main.c", "12" and ": error: x\n", and the literal brackets
    // replace the first colon.
    const Case cases[] = {
        {"^([^\n]*[^0-9]):([0-9]+)(:[^\n]*\n)", "main.c:12: error: x\n", "\\1(\\2)\\3",
         "main.c(12): error: x\n"},
        {"b+", "abbc", "[&]", "[bb]"},
        {"b+", "abbc", "[\\0]", "[bb]"},
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)", "abcdefghi", "\\9\\8\\7\\6\\5\\4\\3\\2\\1", "ihgfedcba"},
        {"b", "b", "\\\\\\&\\x", "\\&x"},
        {"b", "b", "x\\", "x"},
        {"b", "b", "<\\1>", "<>"},             // a group the pattern does not have
        {"(b*)c", "c", "<\\1>", "<>"},         // an empty group
        {"a.b", "a\0b"s, "&", "<failed>"},     // a zero character in a copied group
        {"(a).(b)", "a\0b"s, "\\1\\2", "ab"},  // ... not in the groups copied
        {"b", "b", "", "<failed>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Fill(c.pattern, c.text, c.replacement), c.result) << c.replacement;
    }
}

TEST_F(RegExpSubstituteTest, ANullTemplateFails) {
    ASSERT_EQ(Compile("b"), nullptr);
    const TextCharSource source("b", 1);
    ASSERT_TRUE(re.Execute(source, 0, 1));
    // Filled beforehand, so the empty string below can come from Substitute alone.
    char output[8] = "zzz";
    EXPECT_FALSE(re.Substitute(source, nullptr, output, sizeof output));
    EXPECT_STREQ(output, "");
    EXPECT_FALSE(re.Substitute(source, "&", nullptr, 8));
}

TEST_F(RegExpSubstituteTest, NothingIsWrittenPastTheGivenSize) {
    ASSERT_EQ(Compile("b+"), nullptr);
    const std::string text = "abbbbbbc";
    const TextCharSource source(text.data(), static_cast<int>(text.size()));
    ASSERT_TRUE(re.Execute(source, 0, static_cast<int>(text.size())));
    struct Case {
        const char* replacement;
        std::string result;
    };
    const Case cases[] = {{"&", "bbbbbb"}, {"<&>", "<bbbbbb>"}, {"\\0xxxx", "bbbbbbxxxx"}};
    for (const Case& c : cases) {
        // For "bbbbbb", sizes 0 to 6 must fail and 7 to 9 succeed, since the terminator needs a
        // byte too.
        for (std::size_t size = 0; size <= c.result.size() + 3; ++size) {
            std::array<char, 32> output;
            output.fill('#');
            const bool done = re.Substitute(source, c.replacement, output.data(), size);
            EXPECT_EQ(done, size > c.result.size()) << c.replacement << " size " << size;
            if (done) {
                EXPECT_EQ(std::string(output.data()), c.result);
            } else if (size > 0) {
                // With size 0 there is no room even for the terminator, so nothing is checked.
                EXPECT_EQ(output[0], '\0') << c.replacement << " size " << size;
            }
            for (std::size_t i = size; i < output.size(); ++i) {
                ASSERT_EQ(output[i], '#') << c.replacement << " size " << size << " at " << i;
            }
        }
    }
}

}  // namespace
