// Which tools a copy of the toolchain shim runs: field 5 of its own record in the toolchain store,
// the record found by the folder the shim lies in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shim_target.h"
#include "support/test_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(ShimTargetTest, FieldFiveGivesThePrefixAndTheProcessorsOptions) {
    struct Case {
        const char* field;
        const char* prefix;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"", "", {}},
        {"prefix=arm-none-eabi-", "arm-none-eabi-", {}},
        {"prefix=arm-none-eabi-?cpu=-mcpu=cortex-m3 -mthumb",
         "arm-none-eabi-",
         {"-mcpu=cortex-m3", "-mthumb"}},
        {"cpu=  -mcpu=cortex-m4 -mfloat-abi=soft ?", "", {"-mcpu=cortex-m4", "-mfloat-abi=soft"}},
        {"?cpu=-mthumb??prefix=riscv64-unknown-elf-", "riscv64-unknown-elf-", {"-mthumb"}},
    };
    for (const Case& c : cases) {
        std::string error;
        std::optional<ShimTarget> target = ParseShimTarget(c.field, error);
        ASSERT_TRUE(target) << c.field << ": " << error;
        EXPECT_EQ(target->prefix, c.prefix) << c.field;
        EXPECT_THAT(target->processorOptions, ElementsAreArray(c.options)) << c.field;
    }
    for (const char* wrong : {"arch=armv7-m", "prefix", "prefix=a-?-mthumb"}) {
        std::string error;
        EXPECT_FALSE(ParseShimTarget(wrong, error)) << wrong;
        EXPECT_THAT(error, HasSubstr("is neither prefix=TEXT nor cpu=OPTIONS")) << wrong;
    }
}

// A record's bin folders name the shim's folder relative to the host folder or in full; the
// first record that names it gives the field.
TEST(ShimTargetTest, TheRecordIsTheOneWhoseBinFoldersNameTheShimsFolder) {
    const std::string store =
        "Vexa GCC|Vexa|4.0.0||Build\\vexa-elf-gcc\\bin|*"
        "Vexa GCC (ARM)|Vexa|4.0.0||Z:\\none?.\\Build\\arm\\bin\\|prefix=arm-none-eabi-*"
        "Far|||inc|Z:\\opt\\far\\bin|prefix=far-*"
        "Again|||inc|Build\\arm\\bin|prefix=again-";
    struct Case {
        const char* folder;
        const char* host;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {"Z:\\stage\\Build\\vexa-elf-gcc\\bin", "Z:\\stage", ""},
        {"Z:\\stage\\Build\\arm\\bin", "Z:\\stage", "prefix=arm-none-eabi-"},
        {"Z:\\stage\\Build\\arm\\bin\\", "Z:\\stage\\", "prefix=arm-none-eabi-"},
        {"Z:\\opt\\far\\bin", "Z:\\stage", "prefix=far-"},
        {"Z:\\copy\\Build\\arm\\bin", "Z:\\copy", "prefix=arm-none-eabi-"},
        {"Z:\\copy\\Build\\arm\\bin", "Z:\\stage", std::nullopt},
        {"Z:\\stage\\Build\\other\\bin", "Z:\\stage", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TargetFieldFor(store, c.folder, c.host), c.field) << c.folder << " " << c.host;
    }
}

// The shim reads its record through the store library in opt\ of the nearest folder above it.
class ShimStoreTest : public testing::Test {
protected:
    void SetUp() override {
        host = MakeTempFolder("vexa-shim-");
        for (const char* folder : {"\\opt", "\\Build", "\\Build\\arm", "\\Build\\arm\\bin"}) {
            ASSERT_TRUE(platform::MakeFolder(host + folder));
        }
        std::string library;
        ASSERT_TRUE(platform::ReadWholeFile(StagedPath("opt\\Toolset.dll"), library));
        ASSERT_TRUE(platform::WriteWholeFile(host + "\\opt\\Toolset.dll", library));
    }
    void TearDown() override { RemoveTree(host); }

    void Records(const std::string& text) {
        ASSERT_TRUE(platform::WriteWholeFile(host + "\\opt\\Toolset.txt", text));
    }

    std::string host;
};

TEST_F(ShimStoreTest, TheStoreAboveTheShimNamesItsTools) {
    Records("Host||||Build\\host\\bin|*ARM||||Build\\arm\\bin|prefix=arm-none-eabi-?cpu=-mthumb\n");
    std::string error;
    std::optional<ShimTarget> target = FindShimTarget(host + "\\Build\\arm\\bin", error);
    ASSERT_TRUE(target) << error;
    EXPECT_EQ(target->prefix, "arm-none-eabi-");
    EXPECT_THAT(target->processorOptions, ElementsAre("-mthumb"));

    // No record names the folder: the machine's own tools.
    Records("Host||||Build\\host\\bin|prefix=x-");
    target = FindShimTarget(host + "\\Build\\arm\\bin", error);
    ASSERT_TRUE(target) << error;
    EXPECT_EQ(target->prefix, "");
    EXPECT_THAT(target->processorOptions, IsEmpty());
}

TEST_F(ShimStoreTest, AFieldThatCannotBeReadIsRefusedNamingTheStore) {
    Records("ARM||||Build\\arm\\bin|arm-none-eabi-");
    std::string error;
    EXPECT_FALSE(FindShimTarget(host + "\\Build\\arm\\bin", error));
    EXPECT_THAT(error, HasSubstr(host + "\\opt\\Toolset.dll"));
    EXPECT_THAT(error, HasSubstr("\"arm-none-eabi-\" is neither prefix=TEXT nor cpu=OPTIONS"));
}

}  // namespace
