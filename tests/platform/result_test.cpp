// A result carries its value or the reason of its failure; the reason reads empty on success.
#include <gtest/gtest.h>

#include <string>

#include "platform/result.h"

namespace {

platform::Result<int> Half(int number) {
    if (number % 2 != 0) {
        return platform::Failure(std::to_string(number) + " is odd");
    }
    return number / 2;
}

TEST(Result, AValueOrAReason) {
    const platform::Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.Why(), "");

    const platform::Result<int> odd = Half(7);
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.Why(), "7 is odd");
    EXPECT_EQ(odd.GetError().message, "7 is odd");
}

TEST(Result, AValueThatIsNotCopiedIsMovedOut) {
    platform::Result<std::string> text = std::string(100, 'x');
    ASSERT_TRUE(text);
    EXPECT_EQ(text->size(), 100u);
    const std::string taken = std::move(*text);
    EXPECT_EQ(taken.size(), 100u);
}

TEST(Result, SuccessWithoutAValue) {
    const platform::Result<void> done;
    EXPECT_TRUE(done);
    EXPECT_EQ(done.Why(), "");
    const platform::Result<void> failed = platform::Error{"Permission denied"};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Why(), "Permission denied");
}

}  // namespace
