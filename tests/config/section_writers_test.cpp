#include <gmock/gmock.h>

#include "config/region_operations.h"
#include "config/section_compare.h"
#include "config/section_writers.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"
#include "support/plugin_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// An element's attributes as name/value pairs, in order.
std::vector<std::pair<std::string, std::string>> Attributes(const ProjectElement* element) {
    std::vector<std::pair<std::string, std::string>> pairs;
    // The end of the list is decided by the element through IsEnd, so the loop must not test the
    // pointer itself.
    for (const ElementAttribute* a = element->FirstAttribute(); !element->IsEnd(a); a = a->next) {
        pairs.emplace_back(a->name.c_str(), a->value.c_str());
    }
    return pairs;
}

class SectionWritersTest : public PluginTest {
protected:
    // The record is completed before PluginTest::SetUp runs, so that nothing done there can meet a
    // half-filled device. The order inside matters too: device takes properties.data(), so the
    // vector must have its final contents first.
    void SetUp() override {
        properties = {"FLASH=64K",
                      "CPU=CLOCK(20000000) IROM(0x0-0xFFFF) IRAM(0x20000000-0x20003FFF)", nullptr};
        device = {"Vexa", "VX300", 0, properties.data(), 0, nullptr, "Vexa GCC"};
        info.device = &device;
        info.clock = &clock;
        PluginTest::SetUp();
    }

    // device points into this vector's storage. Adding an entry after SetUp could move the storage
    // and leave that pointer dangling. The closing nullptr belongs to the list.
    std::vector<const char*> properties;
    DeviceRecord device{};
    double clock = 20.0;
};

TEST_F(SectionWritersTest, NewConfigurationGetsEveryDefaultInOrder) {
    ProjectElement* release = NewConfiguration("Release");
    // Region ends in the property are inclusive, so the length is end - start + 1:
    // IROM(0x0-0xFFFF) becomes 0x00010000 and IRAM(0x20000000-0x20003FFF) becomes 0x00004000. CLK
    // is the host's 20.0 with six decimals.
    EXPECT_THAT(
        Attributes(release),
        ElementsAre(Pair("Name", "Release"), Pair("F_CPU", "0"),
                    Pair("XROM", "0,0,0,0#0,0,0,0#0,0,0,0"),
                    Pair("XRAM", "0,0,0,0#0,0,0,0#0,0,0,0"), Pair("OldName", "Release"),
                    Pair("CLK", "20.000000"), Pair("IROM", "1,0x00000000,0x00010000,1#0,0,0,0"),
                    Pair("IRAM", "1,0x20000000,0x00004000,0#0,0,0,0"), Pair("OldCPU", "VX300")));
    // The leading 0 in "OutName" and "OutList" marks an automatic value built from the
    // configuration name. The rename test below depends on it.
    EXPECT_THAT(
        Attributes(release->FindChild("VEXA_Output")),
        ElementsAre(Pair("OutName", "0,.\\Release\\demo"), Pair("OutType", "1"), Pair("OutMK", "0"),
                    Pair("OutHex", "0"), Pair("OutList", "0,.\\Release"), Pair("Debug", "1")));
    EXPECT_THAT(Attributes(release->FindChild("VEXA_User")),
                ElementsAre(Pair("BfC", "0,<>#0,<>"), Pair("BfB", "0,<>#0,<>"),
                            Pair("AfB", "0,<>#0,<>"), Pair("Beep", "1"), Pair("SDebug", "0")));
    EXPECT_THAT(Attributes(release->FindChild("VEXA_CParam")),
                ElementsAre(Pair("Def", ""), Pair("uDef", ""), Pair("Inc", ""), Pair("Misc", ""),
                            Pair("Opt", "0"), Pair("Code", "4"), Pair("Language", "0,0,0,0,0,0"),
                            Pair("List", "0")));
    EXPECT_THAT(Attributes(release->FindChild("VEXA_AsmParam")),
                ElementsAre(Pair("Def", ""), Pair("uDef", ""), Pair("Inc", ""), Pair("Misc", ""),
                            Pair("Code", "0,0,0,0"), Pair("Language", "0"), Pair("List", "1")));
    EXPECT_THAT(
        Attributes(release->FindChild("VEXA_Linker")),
        ElementsAre(Pair("Misc", ""), Pair("Misc_end", ""), Pair("UseDef", "0"),
                    Pair("Code", "0,0"), Pair("Sct", ""), Pair("List", "1,1"), Pair("Lib", "")));
    EXPECT_THAT(Attributes(release->FindChild("VEXA_Debug")),
                ElementsAre(Pair("DbgType", "1"), Pair("sfSIM", "1,1,<>,<>"),
                            Pair("hwSIM", "1,1,1,<>"), Pair("Drv", "(),<>"), Pair("SrvOpt", "")));
}

TEST_F(SectionWritersTest, RenewingResetsWrittenKeysAndKeepsTheOthers) {
    ProjectElement* debug = NewConfiguration("Debug");
    debug->FindChild("VEXA_CParam")->SetAttribute("Opt", "2");
    debug->FindChild("VEXA_Linker")->SetAttribute("Lib_cm", "1,0,0,0,0,0");
    debug->SetAttribute("DEV_NAME", "Z5");
    // Announcing an existing element again writes the defaults over it: "Opt" falls back from 2 to
    // 0. "Lib_cm" and "DEV_NAME" are not among the written defaults, so they survive.
    table->ElementCreated(debug);
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Opt"), "0");
    EXPECT_STREQ(debug->FindChild("VEXA_Linker")->GetAttribute("Lib_cm"), "1,0,0,0,0,0");
    EXPECT_STREQ(debug->GetAttribute("DEV_NAME"), "Z5");
}

TEST_F(SectionWritersTest, RenameMovesOnlyAutomaticOutputNames) {
    ProjectElement* debug = NewConfiguration("Debug");
    ProjectElement* other = NewConfiguration("Other");
    // The leading 1 marks a name chosen by the user, which a rename must leave alone. "OutList" of
    // the same section keeps its 0 and still follows, so the flag works for each value separately.
    other->FindChild("VEXA_Output")->SetAttribute("OutName", "1,.\\out\\demo");
    debug->SetAttribute("Name", "Final");
    // The new name is stored in the element first and then announced. The second notification must
    // not disturb the first configuration, which keeps ".\Final".
    table->ElementNotify(kNotifyRenamed, const_cast<char*>("Final"));
    other->SetAttribute("Name", "Second");
    table->ElementNotify(kNotifyRenamed, const_cast<char*>("Second"));
    EXPECT_STREQ(debug->FindChild("VEXA_Output")->GetAttribute("OutName"), "0,.\\Final\\demo");
    EXPECT_STREQ(debug->FindChild("VEXA_Output")->GetAttribute("OutList"), "0,.\\Final");
    EXPECT_STREQ(other->FindChild("VEXA_Output")->GetAttribute("OutName"), "1,.\\out\\demo");
    EXPECT_STREQ(other->FindChild("VEXA_Output")->GetAttribute("OutList"), "0,.\\Second");
}

TEST_F(SectionWritersTest, OutputSectionWithoutConfigurationStaysEmpty) {
    // An element without a parent has no configuration name to build ".\<name>\demo" from, so
    // nothing is written, not even the fixed values. The test owns the element and deletes it.
    ProjectElement* loose = ProjectElement::Create("VEXA_Output");
    WriteSectionDefaults(TheApp().host, config(), "VEXA_Output", loose);
    EXPECT_TRUE(Attributes(loose).empty());
    ProjectElement::Delete(loose);
}

TEST_F(SectionWritersTest, RegionsAreDerivedAgainOnlyForAnotherDevice) {
    ProjectElement* debug = NewConfiguration("Debug");
    // "OldCPU" still equals the device name VX300, so the refresh keeps even a text that is no
    // region list.
    debug->SetAttribute("IROM", "edited");
    RefreshInternalRegions(TheApp().host, config(), debug);
    EXPECT_STREQ(debug->GetAttribute("IROM"), "edited");

    // Only the name and the clock change here. The properties stay, so the derived IROM text is
    // the same as for the first device, and it replaces "edited".
    config().device.name = "VX500";
    config().clock = 48;
    RefreshInternalRegions(TheApp().host, config(), debug);
    EXPECT_STREQ(debug->GetAttribute("IROM"), "1,0x00000000,0x00010000,1#0,0,0,0");
    EXPECT_STREQ(debug->GetAttribute("OldCPU"), "VX500");
    EXPECT_STREQ(debug->GetAttribute("CLK"), "48.000000");
}

TEST_F(SectionWritersTest, DevicePageFormOfTheInternalRegions) {
    ProjectElement* copy = ProjectElement::Create("Configuration");
    // This form differs from the defaults of a new configuration: the unused second region is
    // "0,-1,0,0" instead of "0,0,0,0", and the IRAM region ends in 1 instead of 0.
    SetIromFromDevice(config().device, copy);
    SetIramFromDevice(config().device, copy);
    EXPECT_STREQ(copy->GetAttribute("IROM"), "1,0x00000000,0x00010000,1#0,-1,0,0");
    EXPECT_STREQ(copy->GetAttribute("IRAM"), "1,0x20000000,0x00004000,1#0,-1,0,0");
    // Without an IROM range in the properties the attribute is not created at all, which is why a
    // null is expected and not an empty text.
    config().device.properties = {"CPU=CLOCK(1)"};
    ProjectElement* untouched = ProjectElement::Create("Configuration");
    SetIromFromDevice(config().device, untouched);
    EXPECT_EQ(untouched->GetAttribute("IROM"), nullptr);
    ProjectElement::Delete(copy);
    ProjectElement::Delete(untouched);
}

TEST_F(SectionWritersTest, ReadRegionsFillsTheTenRecords) {
    ProjectElement* debug = NewConfiguration("Debug");
    debug->SetAttribute("XRAM", "1,0x100,0x200,1#1,0x300,0x10,0");
    MemoryLayout layout;
    layout[7].start = 5;  // XRAM3
    layout.Read(debug);
    EXPECT_EQ(layout[3].length, 0x10000u);    // IROM1
    EXPECT_EQ(layout[8].start, 0x20000000u);  // IRAM1
    EXPECT_EQ(layout[6].start, 0x300u);       // XRAM2
    EXPECT_EQ(layout[7].start, 5u);
}

TEST_F(SectionWritersTest, FileSettingsDefaultToTheLevelAbove) {
    ProjectElement* file = NewFile("main.c");
    ProjectElement* section = table->GetChildElement(file, "VEXA_FileCfg", 0);
    WriteFileCfgDefaults(TheApp().host, section);
    // At file level the value 2 stands for "as the level above", so a new file overrides nothing.
    EXPECT_THAT(Attributes(section), ElementsAre(Pair("IncBld", "2"), Pair("UseLocl", "2")));
}

TEST(SectionCompare, FileLevelSectionsAgainstTheirDefaults) {
    ProjectElement* section = ProjectElement::Create("VEXA_CParam");
    EXPECT_EQ(CSectionDiffers(section, SectionDefaults(element::kC, SettingsLevel::File)), 0);
    EXPECT_EQ(AsmSectionDiffers(section, SectionDefaults(element::kAssembler, SettingsLevel::File)),
              1);  // "2,2,2,3" vs "2,2,2,2"
    section->SetAttribute("Code", "2,2,2,2");
    EXPECT_EQ(AsmSectionDiffers(section, SectionDefaults(element::kAssembler, SettingsLevel::File)),
              0);
    section->SetAttribute("Inc", ".\\inc|");
    EXPECT_EQ(CSectionDiffers(section, SectionDefaults(element::kC, SettingsLevel::File)), 1);
    EXPECT_EQ(CSectionDiffers(nullptr, SectionDefaults(element::kC, SettingsLevel::File)), 0);
    ProjectElement::Delete(section);
}

}  // namespace
