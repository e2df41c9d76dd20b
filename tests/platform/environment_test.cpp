// Environment variables of the process.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

using platform_test::ScopedEnv;

TEST(Environment, SetGetAndUnset) {
    ScopedEnv clean("VEXA_TEST_VARIABLE", std::nullopt);
    EXPECT_FALSE(platform::GetEnv("VEXA_TEST_VARIABLE").has_value());
    // The value holds a blank, a semicolon and an equals sign; '=' is refused in names but allowed
    // in values.
    ASSERT_TRUE(platform::SetEnv("VEXA_TEST_VARIABLE", R"(C:\a b;D:\c=d)"));
    EXPECT_EQ(platform::GetEnv("VEXA_TEST_VARIABLE"), R"(C:\a b;D:\c=d)");
    ASSERT_TRUE(platform::UnsetEnv("VEXA_TEST_VARIABLE"));
    EXPECT_FALSE(platform::GetEnv("VEXA_TEST_VARIABLE").has_value());
    EXPECT_TRUE(platform::UnsetEnv("VEXA_TEST_VARIABLE")) << "unsetting twice is fine";
}

TEST(Environment, EmptyValueIsNotUnset) {
    ScopedEnv clean("VEXA_TEST_EMPTY", std::nullopt);
    ASSERT_TRUE(platform::SetEnv("VEXA_TEST_EMPTY", ""));
    // Comparing with a filled optional matters, because nullopt would mean that the variable is
    // not set at all.
    EXPECT_EQ(platform::GetEnv("VEXA_TEST_EMPTY"), std::optional<std::string>(""));
}

TEST(Environment, LongValuesComeBackWhole) {
    ScopedEnv clean("VEXA_TEST_LONG", std::nullopt);
    // Long enough to show up a lookup that reads into a small fixed buffer and cuts the value.
    const std::string value(20000, 'v');
    ASSERT_TRUE(platform::SetEnv("VEXA_TEST_LONG", value));
    EXPECT_EQ(platform::GetEnv("VEXA_TEST_LONG"), value);
}

TEST(Environment, NamesThatWouldNameAnotherVariableAreRefused) {
    ScopedEnv clean("VEXA_TEST_A", std::nullopt);
    EXPECT_FALSE(platform::SetEnv("", "x"));
    // An environment entry has the form name=value, so this one would read as VEXA_TEST_A with the
    // value "B=x". The next check makes sure that no such variable appeared.
    EXPECT_FALSE(platform::SetEnv("VEXA_TEST_A=B", "x"));
    EXPECT_FALSE(platform::GetEnv("VEXA_TEST_A").has_value());
    // The length 13 counts the 11 characters of VEXA_TEST_A, the zero byte and the B. A C string
    // would end at the zero and set VEXA_TEST_A instead.
    EXPECT_FALSE(platform::SetEnv(std::string("VEXA_TEST_A\0B", 13), "x"));
    EXPECT_FALSE(platform::GetEnv("VEXA_TEST_A").has_value());
    // Values follow the same rule, since "x\0y" would be cut to "x".
    EXPECT_FALSE(platform::SetEnv("VEXA_TEST_A", std::string("x\0y", 3)));
}

#ifndef _WIN32
// Path and PATH differ in case alone; setting one must neither create nor change the other.
TEST(Environment, NamesAreExactOnLinux) {
    ScopedEnv path("PATH", "/usr/bin:/bin");
    ScopedEnv mixed("Path", std::nullopt);
    EXPECT_FALSE(platform::GetEnv("Path").has_value());
    ASSERT_TRUE(platform::SetEnv("Path", R"(C:\tools)"));
    EXPECT_EQ(platform::GetEnv("Path"), R"(C:\tools)");
    EXPECT_EQ(platform::GetEnv("PATH"), "/usr/bin:/bin") << "PATH is a variable of its own";
}
#endif

}  // namespace
