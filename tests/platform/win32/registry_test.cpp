// The real registry's value types, under a key of the tests' own.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// A key of this run's own, so that test programs running at the same time leave each other's
// values alone.
const std::string kRoot =
    "Software\\VexaGccSettingTests\\Win32-" + std::to_string(GetCurrentProcessId());

// Every test starts and ends without the key. Clearing it first also removes what an earlier run
// with the same process id may have left behind. Deleting a key that isn't there only returns an
// error, which is ignored.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kRoot.c_str()); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kRoot.c_str()); }

    // The order of values is the registry's own (Wine's goes by name), so tests look them up.
    static const platform::RegistryValue* Find(const std::vector<platform::RegistryValue>& values,
                                               const std::string& name) {
        // The result points into the caller's vector, so it is valid only while that vector lives
        // unchanged. A missing name gives null, which the tests assert against before they use the
        // pointer.
        for (const auto& value : values) {
            if (value.name == name) {
                return &value;
            }
        }
        return nullptr;
    }

    // Stores a value as another program might, with any type and bytes.
    static void Store(const std::string& key, const char* name, DWORD type, const void* data,
                      DWORD size) {
        HKEY opened = nullptr;
        // Opens the key, or creates it if it is missing. A failed assertion here leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &opened, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegSetValueExA(opened, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(opened);
    }
};

TEST_F(RegistryTest, EachStoredTypeIsReadAsItsKind) {
    // The key ends in a backslash, and the same string goes to the platform calls and to Store, so
    // both have to reach the same key.
    const std::string key = kRoot + "\\TargetDlls\\";
    ASSERT_TRUE(platform::CreateRegistryKey(key));
    ASSERT_TRUE(platform::WriteRegistryString(key, "驱动", "C:\\drivers\\jtag.dll"));
    ASSERT_TRUE(platform::WriteRegistryNumber(key, "kind", 2));
    // The seven bytes are the six characters of %TEMP% and the closing zero.
    Store(key, "expand", REG_EXPAND_SZ, "%TEMP%", 7);
    Store(key, "binary", REG_BINARY, "\x01\x02", 2);
    Store(key, "short", REG_DWORD, "\x01\x02", 2);  // too short for a number
    Store(key, "unended", REG_SZ, "abc", 3);        // stored without its zero
    ASSERT_TRUE(platform::WriteRegistryString(key, "empty", ""));

    const auto values = platform::ReadRegistryValues(key);
    // Values of kinds the platform layer doesn't interpret are still listed, so all seven stored
    // values count.
    EXPECT_EQ(values.size(), 7u);
    const auto* driver = Find(values, "驱动");
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver->type, platform::RegistryType::String);
    EXPECT_EQ(driver->text, "C:\\drivers\\jtag.dll");
    const auto* kind = Find(values, "kind");
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->type, platform::RegistryType::Number);
    EXPECT_EQ(kind->number, 2u);
    // An expandable string isn't reported as a String, and a REG_DWORD with two bytes instead of
    // four isn't reported as a Number. Both come back as Other, like the binary value.
    for (const char* other : {"expand", "binary", "short"}) {
        const auto* value = Find(values, other);
        ASSERT_NE(value, nullptr) << other;
        EXPECT_EQ(value->type, platform::RegistryType::Other) << other;
    }
    const auto* unended = Find(values, "unended");
    ASSERT_NE(unended, nullptr);
    // The three stored bytes are all text, so the reader must neither rely on a closing zero nor
    // cut the last character off.
    EXPECT_EQ(unended->type, platform::RegistryType::String);
    EXPECT_EQ(unended->text, "abc");
    const auto* empty = Find(values, "empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->type, platform::RegistryType::String);
    EXPECT_EQ(empty->text, "");
}

TEST_F(RegistryTest, LongNamesAndValuesAreReadWhole) {
    const std::string key = kRoot + "\\Long";
    // The long name and text sit beside a value of one character each, so reading one key has to
    // cope with both sizes. Neither may be cut short or left out.
    const std::string name(300, 'n');
    const std::string text(70000, 't');
    ASSERT_TRUE(platform::WriteRegistryString(key, "a", "s"));
    ASSERT_TRUE(platform::WriteRegistryString(key, name, text));
    const auto values = platform::ReadRegistryValues(key);
    EXPECT_EQ(values.size(), 2u);
    const auto* value = Find(values, name);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text.size(), text.size());
    // Compared inside EXPECT_TRUE so that a failure doesn't print 70000 characters; the size check
    // above already shows a difference in length.
    EXPECT_TRUE(value->text == text);
}

TEST_F(RegistryTest, DeletedValueIsGoneAndMissingKeyHasNoValues) {
    const std::string key = kRoot + "\\Delete";
    // The key isn't created first, so writing a value has to create it.
    ASSERT_TRUE(platform::WriteRegistryNumber(key, "a", 1));
    ASSERT_TRUE(platform::WriteRegistryNumber(key, "b", 2));
    EXPECT_TRUE(platform::DeleteRegistryValue(key, "a"));
    // The value is already gone, and deleting it again reports failure, unlike unsetting an
    // environment variable twice.
    EXPECT_FALSE(platform::DeleteRegistryValue(key, "a"));
    const auto values = platform::ReadRegistryValues(key);
    // Has to stop the test on a mismatch, since values[0] below needs an element.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "b");
    // A missing key reads as an empty list, so the caller can't tell it from a key without values.
    EXPECT_TRUE(platform::ReadRegistryValues(kRoot + "\\Missing").empty());
    EXPECT_FALSE(platform::DeleteRegistryValue(kRoot + "\\Missing", "a"));
}

}  // namespace
