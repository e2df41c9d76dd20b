// Full paths fit the system's 260 characters with their zero, or are not given at all.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

struct LengthCase {
    std::size_t length;  // of the full path
    bool given;
};

class FullPathLengthTest : public ::testing::TestWithParam<LengthCase> {};

// Pads the temporary folder's path with "n" to the exact length. A path of 259 characters needs
// 260 with its zero and is given; one of 260 needs 261 and comes back as an empty string.
TEST_P(FullPathLengthTest, IsGivenOnlyWhenItFitsWithItsZero) {
    const std::string base = platform::TempFolder() + "\\";
    // A longer base would make the unsigned subtraction below wrap around to a huge count.
    ASSERT_LT(base.size(), GetParam().length);
    const std::string path = base + std::string(GetParam().length - base.size(), 'n');
    const std::string full = platform::FullPath(path);
    if (GetParam().given) {
        EXPECT_EQ(full, path);
    } else {
        EXPECT_EQ(full, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, FullPathLengthTest,
                         ::testing::Values(LengthCase{258, true}, LengthCase{259, true},
                                           LengthCase{260, false}, LengthCase{261, false},
                                           LengthCase{1000, false}));

// The "." drops out and "a\.." cancels itself, leaving b.c. The test creates neither a nor b.c.
TEST(FullPathTest, RelativePathIsResolvedAgainstTheCurrentFolder) {
    EXPECT_EQ(platform::FullPath(".\\a\\..\\b.c"), platform::CurrentFolder() + "\\b.c");
}

}  // namespace
