// The settings sheet in real windows under Wine: its tabs, its keys, its buttons, and what it
// writes, driven through the windows' messages as a user would drive them.
#include <gmock/gmock.h>

#include "settings/file_properties_page.h"
#include "settings/user_page.h"
#include "support/plugin_fixture.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::ElementsAre;
using ui_test::SheetRobot;

// The user page's tab in project mode: after the device, target, output and listing pages.
constexpr int kUserTab = 4;

// The tests share one pattern. A SheetRobot is built first, because ShowSettings shows the sheet
// modally and holds the test's thread until the sheet closes. The script then runs on the robot's
// thread and stores what it sees in locals captured by reference. Those locals are read only after
// Acted() has joined that thread.
class SettingsSheetTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        // The configuration and the file exist before OpenProject, which is given the
        // configuration's name.
        debug = NewConfiguration("Debug");
        main = NewFile("src\\main.c");
        table->OpenProject(host.root, "Debug");
    }

    ProjectElement* debug;
    ProjectElement* main;
};

TEST_F(SettingsSheetTest, AHeadersSheetHasOnlyThePropertiesTab) {
    ProjectElement* header = host.AddFile("inc\\a.h");
    // The title expected below quotes the path given to AddFile, not this name.
    header->name.Assign("Header");
    std::vector<std::string> tabs;
    std::string title;
    SheetRobot robot([&](SheetRobot& sheet) {
        tabs = sheet.TabTexts();
        title = sheet.Title();
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(table->ShowSettings(header), 3);
    ASSERT_TRUE(robot.Acted());
    EXPECT_THAT(tabs, ElementsAre("属性"));
    EXPECT_EQ(title, "GCC for Vexa 目标文件配置\"inc\\a.h\"");
}

TEST_F(SettingsSheetTest, EnterAndEscapeNeitherConfirmNorClose) {
    bool openAfterKeys = false;
    SheetRobot robot([&](SheetRobot& sheet) {
        // Return would normally press a dialog's default button and Escape its Cancel button. Both
        // keys are posted to controls of the page that the file's sheet opens on, so no tab is
        // selected first.
        sheet.PressKey(CPropertiePage::kPath, VK_RETURN);
        sheet.PressKey(CPropertiePage::kIncludeInBuild, VK_ESCAPE);
        // Read before Cancel is pressed, since afterwards the window is gone whatever the keys
        // did.
        openAfterKeys = sheet.SheetOpen();
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(main);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(openAfterKeys);
}

TEST_F(SettingsSheetTest, TheDefaultValuesButtonUndeterminesTheBuildFlags) {
    int included = -1;
    int always = -1;
    SheetRobot robot([&](SheetRobot& sheet) {
        // The box starts at 2, indeterminate. Without this click it would still be indeterminate
        // at the end, and the test would pass even if button 1047 did nothing.
        sheet.Click(CPropertiePage::kIncludeInBuild);  // 2 -> 0
        sheet.PressSheetButton(1047);
        // The states are read while the sheet is open, because Control looks the box up on the
        // page being shown.
        included = static_cast<int>(
            SendMessageA(sheet.Control(CPropertiePage::kIncludeInBuild), BM_GETCHECK, 0, 0));
        always = static_cast<int>(
            SendMessageA(sheet.Control(CPropertiePage::kAlwaysBuild), BM_GETCHECK, 0, 0));
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(main), 3);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(included, BST_INDETERMINATE);
    EXPECT_EQ(always, BST_INDETERMINATE);
    // The stored 2 is the value of BST_INDETERMINATE, so the undetermined state itself is written
    // on OK.
    EXPECT_STREQ(main->FindChild("VEXA_FileCfg")->GetAttribute("IncBld"), "2");
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
}

TEST_F(SettingsSheetTest, ApplyThenCancelWritesTheProjectsCopies) {
    SheetRobot robot([&](SheetRobot& sheet) {
        // The tab has to be shown first, because Type and Click find only the controls of the
        // current page.
        sheet.SelectTab(kUserTab);
        sheet.Type(CUserPage::kGroups[1].command[0], "make.bat");
        sheet.Click(CUserPage::kGroups[1].enable[0]);
        sheet.PressSheetButton(SheetRobot::kApplyButton);
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(robot.Acted());
    // The two rows are joined by #, each as its check state and its command in angle brackets. Row
    // 0 was ticked and given make.bat, hence 1,<make.bat>; row 1 was left alone, hence 0,<>. The
    // value is still there after Cancel, so Cancel does not take back what Apply wrote.
    EXPECT_STREQ(debug->FindChild("VEXA_User")->GetAttribute("BfB"), "1,<make.bat>#0,<>");
}

TEST_F(SettingsSheetTest, OkWithoutAChangeReturnsZeroAndCancelAfterAChangeWritesNothing) {
    SheetRobot unchanged([](SheetRobot& sheet) { sheet.PressSheetButton(IDOK); });
    // The count is taken before the sheet is shown, so an update made by OK would show up as a
    // difference.
    const int updates = host.updates;
    EXPECT_EQ(table->ShowSettings(host.root), 0);
    ASSERT_TRUE(unchanged.Acted());
    EXPECT_EQ(host.updates, updates);

    // Built only after the first sheet has closed; a robot started earlier could have attached
    // itself to that one.
    SheetRobot cancelled([](SheetRobot& sheet) {
        sheet.SelectTab(kUserTab);
        sheet.Type(CUserPage::kGroups[0].command[1], "lint.exe");
        sheet.PressSheetButton(IDCANCEL);
    });
    // The result is 3 although nothing is written, so the unchanged update count is what proves
    // that the edit was dropped.
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(cancelled.Acted());
    EXPECT_EQ(host.updates, updates);
}

TEST_F(SettingsSheetTest, EveryControlThePagesUseIsInTheirTemplates) {
    // Absent ids are collected over both sheets and compared once at the end, so a failure lists
    // them together instead of stopping at the first.
    std::vector<int> missing;
    auto check = [&](SheetRobot& sheet, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (sheet.Control(id) == nullptr) {
                missing.push_back(id);
            }
        }
    };
    SheetRobot file([&](SheetRobot& sheet) {
        check(sheet,
              {CPropertiePage::kPath, CPropertiePage::kKind, CPropertiePage::kSize,
               CPropertiePage::kDate, CPropertiePage::kIncludeInBuild, CPropertiePage::kAlwaysBuild,
               CPropertiePage::kCode, CPropertiePage::kZeroData, CPropertiePage::kOtherData});
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(main);
    ASSERT_TRUE(file.Acted());
    SheetRobot project([&](SheetRobot& sheet) {
        sheet.SelectTab(kUserTab);
        for (const CUserPage::Group& group : CUserPage::kGroups) {
            for (int row = 0; row < 2; ++row) {
                check(sheet, {group.enable[row], group.command[row], group.browse[row]});
            }
        }
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(project.Acted());
    EXPECT_THAT(missing, ElementsAre());
}

}  // namespace
