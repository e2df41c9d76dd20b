// The checks of typed values, one per kind of setting.
#include <gtest/gtest.h>

#include "config/value_checks.h"

namespace {

TEST(ValueChecks, AnAddressIsDecimalOrHexadecimalAndFitsIn32Bits) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {"0", 0u},
        {"8192", 8192u},
        {"0x1A", 26u},
        {"0X1f", 31u},
        {"4294967295", UINT32_MAX},
        {"0xffffffff", UINT32_MAX},
        {"0x00000010", 16u},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"4294967296", std::nullopt},
        {"0x100000000", std::nullopt},
        {"99999999999", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12k", std::nullopt},
        {"0x1g", std::nullopt},
        {"1A", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(value_check::Address(c.text), c.value) << c.text;
        EXPECT_EQ(value_check::Accepts(settings::Kind::Address, c.text), c.value.has_value());
    }
}

TEST(ValueChecks, ASimulatorNumberIsHexadecimalWithOrWithoutItsPrefix) {
    EXPECT_EQ(value_check::HexNumber("1000"), 0x1000u);
    EXPECT_EQ(value_check::HexNumber("0x1000"), 0x1000u);
    EXPECT_EQ(value_check::HexNumber("FFFFFFFF"), UINT32_MAX);
    for (const char* bad : {"", "0x", "100000000", "12z", "-1", "0x-1"}) {
        EXPECT_EQ(value_check::HexNumber(bad), std::nullopt) << bad;
    }
}

TEST(ValueChecks, AClockIsANumberAboveZero) {
    EXPECT_EQ(value_check::PositiveNumber("40"), 40.0);
    EXPECT_EQ(value_check::PositiveNumber("40.00"), 40.0);
    EXPECT_EQ(value_check::PositiveNumber(" 12.5 "), 12.5);
    EXPECT_EQ(value_check::PositiveNumber("4e1"), 40.0);
    for (const char* bad : {"", "-5", "0", "0.0", "abc", "40MHz", "inf", "nan", "1e999"}) {
        EXPECT_EQ(value_check::PositiveNumber(bad), std::nullopt) << bad;
        EXPECT_FALSE(value_check::Accepts(settings::Kind::Number, bad)) << bad;
    }
}

TEST(ValueChecks, ASymbolHoldsWhatTheAssemblerAllowsInOne) {
    for (const char* good : {"main", "_start", "Reset_Handler", "a.b", "$x", "x9"}) {
        EXPECT_TRUE(value_check::Symbol(good)) << good;
    }
    for (const char* bad : {"", "9x", "main 入口", "入口", "a-b", "a=b", "a\tb", "-e"}) {
        EXPECT_FALSE(value_check::Symbol(bad)) << bad;
    }
    EXPECT_TRUE(value_check::Accepts(settings::Kind::Symbol, ""));  // no entry symbol
}

TEST(ValueChecks, APathMayHoldNoAngleBracket) {
    EXPECT_EQ(value_check::PathRefusals(".\\app.ld"), "");
    EXPECT_EQ(value_check::PathRefusals(".\\第三方\\app.ld"), "");
    EXPECT_EQ(value_check::PathRefusals("a>b>c<d"), "><");
    EXPECT_FALSE(value_check::Accepts(settings::Kind::Path, "a>b"));
    EXPECT_TRUE(value_check::Accepts(settings::Kind::Path, ""));
}

TEST(ValueChecks, AFileNameHoldsNoCharacterWindowsForbids) {
    EXPECT_EQ(value_check::FileNameRefusals("app"), "");
    EXPECT_EQ(value_check::FileNameRefusals("应用程序 v1.2"), "");
    EXPECT_EQ(value_check::FileNameRefusals("bad:na/me*?\"<>|"), ":/*?\"<>|");
    EXPECT_EQ(value_check::FileNameRefusals("a\\b\tc"), "\\\t");
    // In code page 936 the second bytes of these are "\\" (8A 5C) and "|" (83 7C).
    EXPECT_EQ(value_check::FileNameRefusals("奬億"), "");
    EXPECT_EQ(value_check::FileNameRefusals("奬|"), "|");
    EXPECT_TRUE(value_check::EndsWithDotOrBlank("app."));
    EXPECT_TRUE(value_check::EndsWithDotOrBlank("app "));
    EXPECT_FALSE(value_check::EndsWithDotOrBlank("app.x"));
    EXPECT_FALSE(value_check::EndsWithDotOrBlank(""));
}

TEST(ValueChecks, ServerOptionsFitTheConfiguratorsField) {
    EXPECT_TRUE(value_check::ServerOptions(std::string(4095, 'x')));
    EXPECT_FALSE(value_check::ServerOptions(std::string(4096, 'x')));
}

}  // namespace
