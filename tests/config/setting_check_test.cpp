#include "config/setting_check.h"

#include <gtest/gtest.h>

namespace {

constexpr auto kProject = SettingsLevel::Project;
constexpr auto kFile = SettingsLevel::File;

struct Case {
    const char* section;
    const char* key;
    const char* value;
    SettingsLevel level;
    const char* stored;  // null: refused
};

// Settings of every kind with good and bad values; a choice by its name is stored as its number.
TEST(SettingCheck, StoresGoodValuesAndRefusesOthers) {
    const Case cases[] = {
        {"VEXA_CParam", "Opt", "3", kProject, "3"},
        {"VEXA_CParam", "Opt", "O2", kProject, "2"},
        {"VEXA_CParam", "Opt", "os", kProject, "4"},
        {"VEXA_CParam", "Opt", "high", kProject, nullptr},
        {"VEXA_CParam", "Opt", "99", kProject, nullptr},
        {"VEXA_CParam", "Opt", "-1", kProject, nullptr},
        {"VEXA_CParam", "Opt", "", kProject, nullptr},
        {"VEXA_CParam", "Opt", "5", kProject, nullptr},
        {"VEXA_CParam", "Opt", "5", kFile, "5"},
        {"VEXA_CParam", "Code", "c99", kProject, "1"},
        {"VEXA_CParam", "Language", "1,0,1,0,none,1", kProject, "1,0,1,0,1,1"},
        {"VEXA_CParam", "Language", "2,2,2,2,2,2", kFile, "2,2,2,2,2,2"},
        {"VEXA_CParam", "Language", "2,2,2,2,2,2", kProject, nullptr},
        {"VEXA_CParam", "Language", "1,0", kProject, nullptr},
        {"VEXA_CParam", "Language", "1,0,0,0,0,0,0", kProject, nullptr},
        {"VEXA_CParam", "Misc", "-Wextra -g3", kProject, "-Wextra -g3"},
        {"VEXA_AsmParam", "Code", "2,2,2,3", kFile, "2,2,2,3"},
        {"VEXA_AsmParam", "Code", "0,0,0,3", kProject, nullptr},
        {"VEXA_Output", "OutHex", "hex", kProject, "1"},
        {"VEXA_Output", "OutType", "0", kProject, nullptr},
        {"VEXA_Output", "OutType", "library", kProject, "2"},
        {"VEXA_Output", "Debug", "1", kProject, "1"},
        {"VEXA_Output", "Debug", "yes", kProject, nullptr},
        {"Configuration", "CLK", "7.3728", kProject, "7.3728"},
        {"Configuration", "CLK", "fast", kProject, nullptr},
        {"Configuration", "CLK", "-5", kProject, nullptr},
        {"Configuration", "CLK", "0", kProject, nullptr},
        {"Configuration", "mk", "my>make", kProject, nullptr},
        {"Configuration", "mk", "tools\\board.mk", kProject, "tools\\board.mk"},
        {"Configuration", "XROM", "1,0x10000000,0x1000,0#0,0,0,0#0,0,0,0", kProject,
         "1,0x10000000,0x1000,0#0,0,0,0#0,0,0,0"},
        {"Configuration", "XROM", "1,0x10000000,0x1000,0", kProject, nullptr},
        {"Configuration", "IRAM", "2,0,0,0#0,0,0,0", kProject, nullptr},
        {"VEXA_Linker", "Rom", "0x00001000", kProject, "0x00001000"},
        {"VEXA_Linker", "Rom", "4096", kProject, "4096"},
        {"VEXA_Linker", "Rom", "0x123456789", kProject, nullptr},
        {"VEXA_Linker", "Rom", "", kProject, nullptr},
        {"VEXA_Linker", "Seg", "_start", kProject, "_start"},
        {"VEXA_Linker", "Seg", "1st", kProject, nullptr},
        {"VEXA_Linker", "Seg", "a b", kProject, nullptr},
        {"VEXA_User", "BfB", "1,<make -C lib>#0,<>", kProject, "1,<make -C lib>#0,<>"},
        {"VEXA_User", "BfB", "0,(old)#0,()", kProject, "0,(old)#0,()"},
        {"VEXA_User", "BfB", "1,<echo>", kProject, nullptr},
        {"VEXA_User", "BfB", "3,<a>#0,<>", kProject, nullptr},
        {"VEXA_FileCfg", "IncBld", "0", kFile, "0"},
        {"VEXA_FileCfg", "IncBld", "2", kFile, "2"},
        {"VEXA_FileCfg", "IncBld", "3", kFile, nullptr},
        {"File", "FileType", "asm", kFile, "2"},
        {"File", "FileType", "10", kFile, "10"},
        {"File", "FileType", "7", kFile, nullptr},
        {"File", "FileType", "42", kFile, nullptr},
    };
    for (const Case& c : cases) {
        const SettingCheck check = CheckSetting(c.section, c.key, c.value, c.level);
        const std::string name = std::string(c.section) + " " + c.key + " \"" + c.value + "\"";
        if (c.stored == nullptr) {
            EXPECT_FALSE(check.stored) << name << " stored as " << check.stored.value_or("");
            EXPECT_FALSE(check.refusal.empty()) << name;
        } else {
            EXPECT_EQ(check.stored, std::optional<std::string>(c.stored)) << name << check.refusal;
        }
    }
}

TEST(SettingCheck, KnowsWhichSectionsAndKeysEachLevelHas) {
    EXPECT_TRUE(SectionKnown("VEXA_CParam", kProject));
    EXPECT_TRUE(SectionKnown("VEXA_CParam", kFile));
    EXPECT_FALSE(SectionKnown("VEXA_Linker", kFile));
    EXPECT_FALSE(SectionKnown("VEXA_FileCfg", kProject));
    EXPECT_FALSE(SectionKnown("VEXA_CPram", kProject));
    EXPECT_NE(KeyRow("VEXA_CParam", "Language", kProject), nullptr);
    EXPECT_EQ(KeyRow("VEXA_CParam", "List", kFile), nullptr);
    EXPECT_EQ(KeyRow("VEXA_CParam", "Optimize", kProject), nullptr);
    EXPECT_EQ(SectionKeys("VEXA_FileCfg", kFile), (std::vector<std::string>{"IncBld", "UseLocl"}));
}

TEST(SettingCheck, NamesTheAcceptedValues) {
    EXPECT_EQ(AcceptedValues("VEXA_CParam", "Opt", kProject),
              "Opt: 0..4 (0 O0, 1 O1, 2 O2, 3 O3, 4 Os)");
    EXPECT_EQ(AcceptedValues("VEXA_CParam", "Opt", kFile),
              "Opt: 0..4 (0 O0, 1 O1, 2 O2, 3 O3, 4 Os), or 5 (the level above)");
    EXPECT_EQ(AcceptedValues("File", "FileType", kFile),
              "FileType: one of 1 c, 2 asm, 3 cpp, 4 header, 5 other, 10 library, 11 object, "
              "12 text");
    EXPECT_EQ(AcceptedValues("VEXA_Linker", "List", kProject),
              "List: 2 values separated by commas (1 map file: 0..1; 2 cross reference in the map "
              "file: 0..1)");
}

}  // namespace
