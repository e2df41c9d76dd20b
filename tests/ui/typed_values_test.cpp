// Typed values in the real sheet under Wine: each field is typed into, left with the Tab key or
// through Apply and OK, and what the sheet stored is read back; a refused value gives its message,
// the focus goes back to its field with the text selected, and the stored value stays.
#include <functional>

#include <gmock/gmock.h>

#include "settings/linker_page.h"
#include "settings/output_page.h"
#include "settings/target_page.h"
#include "support/plugin_fixture.h"
#include "toolchain/linker_options.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using ui_test::SheetRobot;
using Linker = CLinkerPage;
using Target = CTargetPage;
using Output = COutputPage;

constexpr const char* kKept = "\r\n原来的值保持不变。";
constexpr const char* kAddressForms =
    "\r\n请输入十进制数(如8192)或以0x开头的十六进制数(如0x10000000)，不超过32位"
    "(最大0xFFFFFFFF)。";

class TypedValuesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        debug->SetAttribute("IROM", "1,0x00010000,0x00008000,1#0,-1,0,0");
        debug->SetAttribute("IRAM", "1,0x20000000,0x00002000,1#0,-1,0,0");
        table->OpenProject(host.root, "Debug");
    }

    static std::string Text(SheetRobot& sheet, int id) {
        return ui_test::WindowText(sheet.Control(id));
    }
    // Runs the project's sheet with script; the sheet's result.
    int Run(std::function<void(SheetRobot&)> script) {
        SheetRobot robot(std::move(script));
        const int result = table->ShowSettings(host.root);
        EXPECT_TRUE(robot.Acted());
        return result;
    }
    // Whether the field has the focus back with its whole text selected.
    // The focus comes back through posted messages, which a busy machine may take a while to
    // deliver: waited for, up to a few seconds.
    static bool Refocused(SheetRobot& sheet, int id) {
        for (int i = 0; i < 10; ++i) {
            if (sheet.Focused() == sheet.Control(id) && sheet.AllSelected(id)) {
                return true;
            }
            sheet.Settle();
        }
        return false;
    }
    ProjectElement* Section(const char* name) { return debug->FindChild(name); }
    std::string LinkerOptions() {
        return BuildLinkerOptions(TheApp().config, debug, Section("VEXA_Linker"),
                                  Section("VEXA_Output"));
    }

    ProjectElement* debug;
};

TEST_F(TypedValuesTest, AMissingBssAddressStaysMissingAndEmptyingTheFieldRemovesIt) {
    std::string bssShown = "?";
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        bssShown = Text(sheet, Linker::kBssAddress);
        sheet.Click(Linker::kLibraryChecks[0]);
        sheet.TypeAndTabAway(Linker::kDataAddress, "0x20001000");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(bssShown, "");
    EXPECT_EQ(Section("VEXA_Linker")->GetAttribute("bss"), nullptr);
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("Ram"), "0x20001000");
    EXPECT_THAT(LinkerOptions(), AllOf(HasSubstr("-Tdata 0x20001000"), Not(HasSubstr("-Tbss"))));

    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        sheet.TypeAndTabAway(Linker::kBssAddress, "0x20004000");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("bss"), "0x20004000");
    EXPECT_THAT(LinkerOptions(), HasSubstr(" -Tbss 0x20004000"));

    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        sheet.TypeAndTabAway(Linker::kBssAddress, "");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(Section("VEXA_Linker")->GetAttribute("bss"), nullptr);
    EXPECT_THAT(LinkerOptions(), Not(HasSubstr("-Tbss")));
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(TypedValuesTest, AnAddressBeyond32BitsIsRefusedWhenTabbedAwayAndOnOk) {
    bool refocused = false;
    bool refocusedOnOk = false;
    bool openAfterOk = false;
    std::string storedWhileOpen;
    std::string shown;
    const int result = Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        sheet.TypeAndTabAway(Linker::kDataAddress, "99999999999");
        refocused = Refocused(sheet, Linker::kDataAddress);
        shown = Text(sheet, Linker::kDataAddress);
        sheet.PressSheetButton(IDOK);
        openAfterOk = sheet.SheetOpen();
        refocusedOnOk = Refocused(sheet, Linker::kDataAddress);
        sheet.Type(Linker::kDataAddress, "8192");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(refocused);
    EXPECT_EQ(shown, "99999999999");
    EXPECT_TRUE(openAfterOk);
    EXPECT_TRUE(refocusedOnOk);
    const std::string message =
        std::string("DATA地址输入错误：\"99999999999\"") + kAddressForms + kKept;
    EXPECT_THAT(messages, ElementsAre(message, message));
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("Ram"), "0x00002000");
}

TEST_F(TypedValuesTest, ARefusedAddressLeavesTheStoredOneWhenTheSheetIsCancelled) {
    Section("VEXA_Linker")->SetAttribute("Rom", "0x00010000");
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        sheet.TypeAndTabAway(Linker::kTextAddress, "12k");
        sheet.PressSheetButton(SheetRobot::kApplyButton);  // refused again
        sheet.PressSheetButton(IDCANCEL);
    });
    const std::string message = std::string("TEXT地址输入错误：\"12k\"") + kAddressForms + kKept;
    EXPECT_THAT(messages, ElementsAre(message, message));
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("Rom"), "0x00010000");
}

TEST_F(TypedValuesTest, TheEntrySymbolAndTheScriptPathAreChecked) {
    Section("VEXA_Linker")->SetAttribute("Seg", "start");
    bool entryRefocused = false;
    bool scriptRefocused = false;
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        sheet.TypeAndTabAway(Linker::kEntry, "main 入口");
        entryRefocused = Refocused(sheet, Linker::kEntry);
        sheet.Type(Linker::kEntry, "Reset_Handler");
        sheet.TypeAndTabAway(Linker::kScript, ".\\a>b.ld");
        scriptRefocused = Refocused(sheet, Linker::kScript);
        sheet.Type(Linker::kScript, "");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_TRUE(entryRefocused);
    EXPECT_TRUE(scriptRefocused);
    EXPECT_THAT(
        messages,
        ElementsAre(std::string("镜像入口符号输入错误：\"main 入口\"\r\n符号只能由英文字母、"
                                "数字、下划线(_)、点(.)和$组成，且不能以数字开头。") +
                        kKept,
                    std::string("连接脚本文件含有路径中不能使用的字符：\">\"") + kKept));
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("Seg"), "Reset_Handler");
    EXPECT_STREQ(Section("VEXA_Linker")->GetAttribute("Sct"), "");
    EXPECT_THAT(LinkerOptions(), HasSubstr(" -e Reset_Handler"));
}

TEST_F(TypedValuesTest, AClockNotAboveZeroAndARegionStartBeyond32BitsAreRefused) {
    debug->SetAttribute("CLK", "40.000000");
    const std::string iram = debug->GetAttribute("IRAM");
    bool clockRefocused = false;
    bool startRefocused = false;
    bool openAfterOk = false;
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("目标设备")) << "目标设备";
        sheet.TypeAndTabAway(Target::kClock, "-5");
        clockRefocused = Refocused(sheet, Target::kClock);
        sheet.Type(Target::kClock, "33");
        sheet.TypeAndTabAway(Target::kRegions[8].start, "99999999999");
        startRefocused = Refocused(sheet, Target::kRegions[8].start);
        sheet.PressSheetButton(IDOK);  // refused again: the sheet stays
        openAfterOk = sheet.SheetOpen();
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_TRUE(clockRefocused);
    EXPECT_TRUE(startRefocused);
    EXPECT_TRUE(openAfterOk);
    const std::string start =
        std::string("存储区IRAM1开始地址输入错误：\"99999999999\"") + kAddressForms + kKept;
    EXPECT_THAT(messages,
                ElementsAre(std::string("时钟频率(MHz)输入错误：\"-5\"\r\n请输入大于0的数，"
                                        "例如:40.00。") +
                                kKept,
                            start, start));
    EXPECT_STREQ(debug->GetAttribute("CLK"), "40.000000");
    EXPECT_EQ(debug->GetAttribute("IRAM"), iram);

    // A clock above zero is stored when the sheet is confirmed.
    messages.clear();
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("目标设备")) << "目标设备";
        sheet.TypeAndTabAway(Target::kClock, "12.5");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_THAT(messages, ElementsAre());
    EXPECT_STREQ(debug->GetAttribute("CLK"), "12.500000");
}

TEST_F(TypedValuesTest, AnOutputNameWithCharactersWindowsForbidsIsRefused) {
    const std::string name = Section("VEXA_Output")->GetAttribute("OutName");
    bool refocused = false;
    bool openAfterOk = false;
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("输出")) << "输出";
        sheet.TypeAndTabAway(Output::kName, "bad:na/me*?\"<>|");
        refocused = Refocused(sheet, Output::kName);
        sheet.PressSheetButton(IDOK);
        openAfterOk = sheet.SheetOpen();
        sheet.TypeAndTabAway(Output::kName, "app.");
        sheet.Type(Output::kName, "应用");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_TRUE(refocused);
    EXPECT_TRUE(openAfterOk);
    const std::string forbidden = std::string(
                                      "输出文件名含有文件名中不能使用的字符：\":\" \"/\" "
                                      "\"*\" \"?\" \"\"\" \"<\" \">\" \"|\"") +
                                  kKept;
    EXPECT_THAT(messages, ElementsAre(forbidden, forbidden,
                                      std::string("输出文件名不能以点(.)或空格结尾。") + kKept));
    EXPECT_NE(name.find('\\'), std::string::npos);
    EXPECT_EQ(std::string(Section("VEXA_Output")->GetAttribute("OutName")),
              "1," + name.substr(2, name.rfind('\\') - 1) + "应用");
}

}  // namespace
