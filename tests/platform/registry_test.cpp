// The per-user registry: values of both types, their order, and on Linux the file behind it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "platform/test_folder.h"

namespace {

using platform::RegistryType;
using platform::RegistryValue;

const char kKey[] = R"(Software\VexaGccSettingTests\Platform)";

// On Linux the registry is a file of the test's own; on Windows the real one, under a key of the
// tests that loses its values at the end.
class RegistryTest : public ::testing::Test {
protected:
    // This runs after each test while the members still exist, so on Linux the variable still
    // names the test's file. Only values directly under kKey are deleted; a test that writes to
    // another key has to remove them itself.
    ~RegistryTest() override {
        for (const RegistryValue& value : platform::ReadRegistryValues(kKey)) {
            platform::DeleteRegistryValue(kKey, value.name);
        }
    }

    // A missing value and one of the wrong type both give "(none)", so neither can pass for a
    // value whose text is empty.
    static std::string Text(const std::vector<RegistryValue>& values, const std::string& name) {
        for (const RegistryValue& value : values) {
            if (value.name == name && value.type == RegistryType::String) {
                return value.text;
            }
        }
        return "(none)";
    }

    // The names stay in the order in which they were read, so comparing the list checks the order
    // as well.
    static std::vector<std::string> Names(const std::vector<RegistryValue>& values) {
        std::vector<std::string> names;
        for (const RegistryValue& value : values) {
            names.push_back(value.name);
        }
        return names;
    }

    // The order of these members matters: file_ is built from folder_, and registry_ from file_,
    // and members are initialised in the order of their declaration.
    platform_test::TestFolder folder_;
    std::string file_ = folder_ / "registry";
#ifndef _WIN32
    // Set before the body of a test runs, so that no registry call reaches the user's own file.
    platform_test::ScopedEnv registry_{"LODESTAR_REGISTRY", platform::NativePath(file_)};
#endif
};

TEST_F(RegistryTest, ValuesComeBackWithTheirTypesInTheirOrder) {
    // Written in the order of their names too: Wine's registry gives values sorted by name.
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "Compiler", R"(C:\Vexa\gcc)"));
    // 4000000000 is above the signed 32-bit maximum of 2147483647 but fits an unsigned one, so a
    // signed conversion on the way would show.
    ASSERT_TRUE(platform::WriteRegistryNumber(kKey, "Count", 4000000000u));
    // An empty text is a value of its own and must not read back as a missing one.
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "Empty", ""));
    const std::vector<RegistryValue> values = platform::ReadRegistryValues(kKey);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].name, "Compiler");
    EXPECT_EQ(values[0].type, RegistryType::String);
    EXPECT_EQ(values[0].text, R"(C:\Vexa\gcc)");
    EXPECT_EQ(values[1].name, "Count");
    EXPECT_EQ(values[1].type, RegistryType::Number);
    EXPECT_EQ(values[1].number, 4000000000u);
    EXPECT_EQ(values[2].name, "Empty");
    EXPECT_EQ(values[2].type, RegistryType::String);
    EXPECT_EQ(values[2].text, "");
}

TEST_F(RegistryTest, OddNamesAndTextsRoundTrip) {
    // These names and texts hold the characters that the lines of the file are built from, such as
    // quotes, backslashes and line ends, and two of them imitate the start of a key line or a
    // comment. Without escaping, one value could split into several lines.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"with blank", "two\nlines\r\n"},
        {R"(back\slash)", R"(a "quoted" \ text\)"},
        {"tab\tname", std::string("control \x01\x1f\x7f bytes")},
        {"key \"", "\xe4\xb8\xad\xe6\x96\x87"},
        {"#comment", "key \"not a key\""},
    };
    for (const auto& [name, text] : pairs) {
        ASSERT_TRUE(platform::WriteRegistryString(kKey, name, text)) << name;
    }
    const std::vector<RegistryValue> values = platform::ReadRegistryValues(kKey);
    ASSERT_EQ(values.size(), pairs.size());
    // The values are looked up by name because the pairs are not sorted, and a registry may return
    // them sorted.
    for (const auto& [name, text] : pairs) {
        EXPECT_EQ(Text(values, name), text) << name;
    }
}

TEST_F(RegistryTest, RewritingAValueKeepsItsPlace) {
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "a", "1"));
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "b", "2"));
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "c", "3"));
    // The type changes from text to number, yet the value stays first in the list.
    ASSERT_TRUE(platform::WriteRegistryNumber(kKey, "a", 10));
    // "B" must find "b" and replace its text; a comparison with case would add a fourth value.
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "B", "20"));
    const std::vector<RegistryValue> values = platform::ReadRegistryValues(kKey);
    ASSERT_EQ(values.size(), 3u) << "names compare without case, as the registry's do";
    EXPECT_EQ(values[0].type, RegistryType::Number);
    EXPECT_EQ(values[0].number, 10u);
    EXPECT_EQ(values[1].text, "20");
    EXPECT_EQ(values[2].text, "3");
}

TEST_F(RegistryTest, DeletedValuesAreGone) {
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "keep", "1"));
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "drop", "2"));
    EXPECT_TRUE(platform::DeleteRegistryValue(kKey, "drop"));
    EXPECT_EQ(Names(platform::ReadRegistryValues(kKey)), std::vector<std::string>{"keep"});
}

TEST_F(RegistryTest, KeysAreSeparate) {
    // The second key lies below the first, so the test also shows that reading a key does not
    // bring in the values of its subkeys.
    const std::string other = std::string(kKey) + R"(\Other)";
    ASSERT_TRUE(platform::CreateRegistryKey(other));
    EXPECT_TRUE(platform::ReadRegistryValues(other).empty());
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "here", "1"));
    ASSERT_TRUE(platform::WriteRegistryString(other, "there", "2"));
    EXPECT_EQ(Names(platform::ReadRegistryValues(kKey)), std::vector<std::string>{"here"});
    EXPECT_EQ(Names(platform::ReadRegistryValues(other)), std::vector<std::string>{"there"});
    // The fixture clears only kKey, so this value is removed here.
    EXPECT_TRUE(platform::DeleteRegistryValue(other, "there"));
    // A key that was never created reads as empty, just like one created without values.
    EXPECT_TRUE(platform::ReadRegistryValues(std::string(kKey) + R"(\Missing)").empty());
}

#ifndef _WIN32

TEST_F(RegistryTest, TheFileIsReplacedAtomicallyAndReadAgain) {
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "a", "1"));
    ASSERT_TRUE(platform::WriteRegistryNumber(kKey, "b", 2));
    std::vector<std::string> names = platform::ListFolder(folder_.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"registry", "registry.lock"}))
        << "no temporary file is left, only the lock file that changes hold";
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(file_, text));
    EXPECT_NE(text.find(R"(key "Software\\VexaGccSettingTests\\Platform")"), std::string::npos)
        << text;
}

TEST_F(RegistryTest, LinesThatDoNotReadAreSkipped) {
    // Four backslashes here are two in the file and one in the key. The first value stands before
    // any key and belongs to none. 4294967296 is one more than 32 bits hold. The unterminated key
    // line ends the current key, so "lost" is not added to it; the next key line matches kKey
    // without regard to case. "fine" ends in \r\n and "last" in no line end, and both still count.
    const std::string text =
        "string \"before any key\" \"x\"\n"
        "key \"Software\\\\VexaGccSettingTests\\\\Platform\"\n"
        "string \"good\" \"1\"\n"
        "garbage line\n"
        "string \"unterminated\n"
        "number \"big\" 4294967296\n"
        "number \"negative\" -1\n"
        "number \"word\" twelve\n"
        "string \"bad escape\" \"\\q\"\n"
        "string \"trailing\" \"x\" more\n"
        "\n"
        "number \"fine\" 12\r\n"
        "key \"unterminated\n"
        "string \"lost\" \"after a key that does not read\"\n"
        "key \"software\\\\vexagccsettingtests\\\\platform\"\n"
        "string \"last\" \"3\"";
    ASSERT_TRUE(platform::WriteWholeFile(file_, text));
    const std::vector<RegistryValue> values = platform::ReadRegistryValues(kKey);
    EXPECT_EQ(Names(values), (std::vector<std::string>{"good", "fine", "last"}));
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1].number, 12u);
    // A change keeps what could be read.
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "new", "4"));
    // The new value is added behind the three that were read.
    EXPECT_EQ(Names(platform::ReadRegistryValues(kKey)),
              (std::vector<std::string>{"good", "fine", "last", "new"}));
}

TEST_F(RegistryTest, LivesUnderTheHomeFolderByDefault) {
    platform_test::ScopedEnv noFile("LODESTAR_REGISTRY", std::nullopt);
    // HOME leads to the test's folder, so the default path is tried without touching the real home
    // folder. The write has to create the folders below it.
    platform_test::ScopedEnv home("HOME", platform::NativePath(folder_.Path()));
    ASSERT_TRUE(platform::WriteRegistryString(kKey, "a", "1"));
    EXPECT_TRUE(platform::IsFile(folder_ / R"(.config\lodestar\registry)"));
    EXPECT_EQ(Names(platform::ReadRegistryValues(kKey)), std::vector<std::string>{"a"});
}

// With neither variable set there is no path to use: changes report failure, while reading gives
// an empty list, as for a missing key.
TEST_F(RegistryTest, WithoutAPlaceForTheFileChangesFail) {
    platform_test::ScopedEnv noFile("LODESTAR_REGISTRY", std::nullopt);
    platform_test::ScopedEnv noHome("HOME", std::nullopt);
    EXPECT_FALSE(platform::WriteRegistryString(kKey, "a", "1"));
    EXPECT_FALSE(platform::CreateRegistryKey(kKey));
    EXPECT_TRUE(platform::ReadRegistryValues(kKey).empty());
}

#endif

}  // namespace
