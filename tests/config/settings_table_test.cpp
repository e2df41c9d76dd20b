#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "config/settings_reference.h"
#include "config/settings_table.h"
#include "support/readme_section.h"

namespace {

using settings::Kind;
using settings::Setting;
using ::testing::ElementsAreArray;

// A row's number ("0", "5") as a value.
int Number(const char* text) {
    return std::stoi(text);
}

bool Ranged(Kind kind) {
    return kind == Kind::Flag || kind == Kind::Choice || kind == Kind::Integer;
}

TEST(SettingsTable, EachSectionIsOneRunOfRowsAndEachPackedAttributeHasEveryFieldOnce) {
    std::map<std::string, std::size_t> rowsOf;
    std::map<std::string, std::vector<int>> fieldsOf;
    for (const Setting& row : settings::kTable) {
        ++rowsOf[row.section];
        if (row.field >= 0) {
            fieldsOf[std::string(row.section) + "/" + row.key].push_back(row.field);
        }
    }
    for (const auto& [section, count] : rowsOf) {
        EXPECT_EQ(settings::SectionRows(section).size(), count) << section;
    }
    for (auto [attribute, fields] : fieldsOf) {
        std::sort(fields.begin(), fields.end());
        std::vector<int> expected(fields.size());
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(fields, expected) << attribute;
    }
}

TEST(SettingsTable, RangesChoicesAndDefaultsAgree) {
    std::set<std::pair<std::string, int>> controls;
    for (const Setting& row : settings::kTable) {
        const std::string name =
            std::string(row.section) + "/" + row.key + "/" + std::to_string(row.field);
        if (row.kind == Kind::Flag) {
            EXPECT_EQ(row.low, 0) << name;
            EXPECT_EQ(row.high, 1) << name;
        }
        if (row.kind == Kind::Choice && row.choices[0].value < 0) {
            EXPECT_EQ(row.choices.size(), static_cast<std::size_t>(row.high - row.low + 1)) << name;
        }
        if (row.kind == Kind::Choice) {
            // Every choice has a number of its own in the range, and a name of its own.
            std::set<int> values;
            std::set<std::string> names;
            for (std::size_t i = 0; i < row.choices.size(); ++i) {
                const int value = settings::ChoiceValue(row, i);
                EXPECT_GE(value, row.low) << name;
                EXPECT_LE(value, row.high) << name;
                EXPECT_TRUE(values.insert(value).second) << name << " " << value;
                EXPECT_TRUE(names.insert(row.choices[i].name).second) << name;
            }
        }
        if (Ranged(row.kind) && row.projectDefault != nullptr) {
            EXPECT_GE(Number(row.projectDefault), row.low) << name;
            EXPECT_LE(Number(row.projectDefault), row.high) << name;
        }
        if (Ranged(row.kind) && row.fileDefault != nullptr && row.inherit != nullptr) {
            const int value = Number(row.fileDefault);
            EXPECT_TRUE((value >= row.low && value <= row.high) || value == Number(row.inherit) ||
                        row.field >= 0)
                << name;
        }
        if (row.control != 0 && row.field <= 0) {
            EXPECT_TRUE(controls.insert({row.page, row.control}).second)
                << name << " shares control " << row.control << " on " << row.page;
        }
    }
}

std::vector<std::string> Written(const char* section, SettingsLevel level) {
    std::vector<std::string> written;
    for (const KeyDefault& entry : SectionDefaults(section, level)) {
        written.push_back(std::string(entry.key) + "=" +
                          (entry.value != nullptr ? entry.value : "(computed)"));
    }
    return written;
}

TEST(SettingsTable, NewSectionsGetTheirKeysInTheirOrder) {
    struct Case {
        const char* section;
        SettingsLevel level;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {element::kConfiguration,
         SettingsLevel::Project,
         {"F_CPU=0", "XROM=0,0,0,0#0,0,0,0#0,0,0,0", "XRAM=0,0,0,0#0,0,0,0#0,0,0,0",
          "OldName=(computed)", "CLK=(computed)", "IROM=(computed)", "IRAM=(computed)",
          "OldCPU=(computed)"}},
        {element::kOutput,
         SettingsLevel::Project,
         {"OutName=(computed)", "OutType=1", "OutMK=0", "OutHex=0", "OutList=(computed)",
          "Debug=1"}},
        {element::kC,
         SettingsLevel::Project,
         {"Def=", "uDef=", "Inc=", "Misc=", "Opt=0", "Code=4", "Language=0,0,0,0,0,0", "List=0"}},
        {element::kC,
         SettingsLevel::File,
         {"Opt=5", "Code=5", "Def=", "uDef=", "Inc=", "Misc=", "Language=2,2,2,2,2,2"}},
        {element::kAssembler,
         SettingsLevel::Project,
         {"Def=", "uDef=", "Inc=", "Misc=", "Code=0,0,0,0", "Language=0", "List=1"}},
        {element::kAssembler,
         SettingsLevel::File,
         {"Def=", "uDef=", "Inc=", "Misc=", "Code=2,2,2,2", "Language=2"}},
        {element::kLinker,
         SettingsLevel::Project,
         {"Misc=", "Misc_end=", "UseDef=0", "Code=0,0", "Sct=", "List=1,1", "Lib="}},
        {element::kDebug,
         SettingsLevel::Project,
         {"DbgType=1", "sfSIM=1,1,<>,<>", "hwSIM=1,1,1,<>", "Drv=(),<>", "SrvOpt="}},
        {element::kFileConfig, SettingsLevel::File, {"IncBld=2", "UseLocl=2"}},
        {element::kFileConfig, SettingsLevel::Project, {}},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(Written(c.section, c.level), ElementsAreArray(c.written)) << c.section;
    }
    EXPECT_EQ(InheritValue(element::kAssembler, key::kCode), "2,2,2,3");
    EXPECT_EQ(DefaultValue(element::kLinker, key::kStandardLibraries, SettingsLevel::Project),
              "0,0,0,0,0,0");
}

TEST(SettingsTable, PackedFieldsAreReadAsFarAsTheTextGoes) {
    struct Case {
        const char* text;
        int read;
        std::vector<int> fields;
    };
    const Case cases[] = {
        {"1,0,1,0,1,1", 6, {1, 0, 1, 0, 1, 1}},
        {" 1, 2", 2, {1, 2, 7, 7}},
        {"1;2", 1, {1, 7, 7, 7}},
        {"", -1, {7, 7, 7, 7}},
        {"x", 0, {7, 7, 7, 7}},
    };
    for (const Case& c : cases) {
        std::vector<int> fields(c.fields.size(), 7);
        EXPECT_EQ(ReadFields(c.text, fields), c.read) << c.text;
        EXPECT_EQ(fields, c.fields) << c.text;
    }
    EXPECT_EQ(FormatFields(std::vector<int>{0, -1, 2}), "0,-1,2");
}

#ifndef _WIN32
// The ids of the controls of each page's dialog template, by the page's caption.
std::map<std::string, std::set<int>> TemplateControls() {
    static const std::regex kCaption(R"re(^CAPTION\s+"([^"]*)")re");
    static const std::regex kWithText(
        R"re(^\s*(CONTROL|[A-Z]*PUSHBUTTON|[LRC]TEXT|GROUPBOX|[A-Z]*CHECKBOX|[A-Z]*RADIOBUTTON))re"
        R"re(\s+"(?:[^"]|"")*"\s*,\s*(-?\d+))re");
    static const std::regex kWithoutText(R"re(^\s*(EDITTEXT|COMBOBOX|LISTBOX)\s+(-?\d+))re");
    std::map<std::string, std::set<int>> controls;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VEXA_SOURCE_FOLDER) + "/src/ui")) {
        if (entry.path().extension() != ".rc") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string caption;
        std::set<int> ids;
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, kCaption)) {
                caption = match[1];
            } else if (std::regex_search(line, match, kWithText) ||
                       std::regex_search(line, match, kWithoutText)) {
                ids.insert(std::stoi(match[2]));
            }
        }
        if (!caption.empty()) {
            controls[caption].insert(ids.begin(), ids.end());
        }
    }
    return controls;
}

TEST(SettingsTable, EveryControlIsOnItsPagesTemplate) {
    const auto controls = TemplateControls();
    for (const Setting& row : settings::kTable) {
        if (row.control == 0) {
            continue;
        }
        ASSERT_NE(row.page, nullptr) << row.key;
        const auto page = controls.find(row.page);
        ASSERT_NE(page, controls.end()) << "no template has the caption " << row.page;
        EXPECT_EQ(page->second.count(row.control), 1u)
            << row.section << "/" << row.key << " field " << row.field << ": control "
            << row.control << " is not on the template of " << row.page;
    }
}

// The README's settings reference is the table's: regenerate it with VEXA_WRITE_REFERENCE=1.
TEST(SettingsTable, TheReadmeHoldsTheSettingsReference) {
    constexpr std::string_view kBegin = "<!-- settings reference: generated from the table -->\n";
    constexpr std::string_view kEnd = "<!-- end of the settings reference -->\n";
    const std::string path = std::string(VEXA_SOURCE_FOLDER) + "/README.md";
    const std::string expected = SettingsReference();
    if (std::getenv("VEXA_WRITE_REFERENCE") != nullptr) {
        ASSERT_TRUE(ReplaceReadmeSection(path, kBegin, kEnd, expected)) << path;
        return;
    }
    const std::optional<std::string> section = ReadmeSection(path, kBegin, kEnd);
    ASSERT_TRUE(section) << "no settings reference in " << path;
    EXPECT_EQ(*section, expected)
        << "the README's settings reference differs from the table: run this test with "
           "VEXA_WRITE_REFERENCE=1 to write it anew";
}
#endif

}  // namespace
