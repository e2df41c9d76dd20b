// Values of every length come back whole, and an empty value is a value.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

class EnvironmentLengthTest : public ::testing::TestWithParam<std::size_t> {
protected:
    // Runs after each length, so a value can't carry over into the next case.
    void TearDown() override { platform::UnsetEnv(kName); }
    static constexpr char kName[] = "VEXA_WIN32_ENV_TEST";
};

TEST_P(EnvironmentLengthTest, ValueComesBackWhole) {
    std::string value;
    // The letters run through the alphabet and start again, so 28 characters end in "zab". Length
    // 0 leaves the value empty, and it must come back as an empty string, not as nullopt.
    for (std::size_t i = 0; i < GetParam(); ++i) {
        value += static_cast<char>('a' + i % 26);
    }
    ASSERT_TRUE(platform::SetEnv(kName, value));
    EXPECT_EQ(platform::GetEnv(kName), value);
}

// Around the first guess of the reading buffer, and far beyond it.
INSTANTIATE_TEST_SUITE_P(Lengths, EnvironmentLengthTest,
                         ::testing::Values(0, 1, 255, 256, 257, 4096, 30000));

TEST(EnvironmentTest, UnsetVariableIsNoneAndUnsettingItAgainSucceeds) {
    ASSERT_TRUE(platform::SetEnv("VEXA_WIN32_ENV_GONE", "x"));
    ASSERT_TRUE(platform::UnsetEnv("VEXA_WIN32_ENV_GONE"));
    EXPECT_EQ(platform::GetEnv("VEXA_WIN32_ENV_GONE"), std::nullopt);
    EXPECT_TRUE(platform::UnsetEnv("VEXA_WIN32_ENV_GONE"));
}

// An environment entry is stored as name=value, so "A=B" set to "x" would read as A holding "B=x".
// A name with a zero inside would end at the zero and also become A. The last check shows that
// neither attempt set A.
TEST(EnvironmentTest, NamesThatWouldNameAnotherVariableAreRefused) {
    EXPECT_FALSE(platform::SetEnv("", "x"));
    EXPECT_FALSE(platform::SetEnv("A=B", "x"));
    EXPECT_FALSE(platform::SetEnv(std::string("A\0B", 3), "x"));
    EXPECT_EQ(platform::GetEnv("A"), std::nullopt);
}

TEST(EnvironmentTest, ChildSeesWhatWasSet) {
    ASSERT_TRUE(platform::SetEnv("VEXA_WIN32_ENV_CHILD", "值 with blanks"));
    const auto result = platform::RunThroughInterpreter("echo %VEXA_WIN32_ENV_CHILD%", "", 1000);
    // Removed before the assertion, which would leave the test early if the start failed.
    platform::UnsetEnv("VEXA_WIN32_ENV_CHILD");
    ASSERT_TRUE(result.started);
    // echo ends its output with a line break, so only the text before it is compared.
    EXPECT_EQ(result.output.substr(0, result.output.find_first_of("\r\n")), "值 with blanks");
}

}  // namespace
