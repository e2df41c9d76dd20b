// The settings sheet in real windows under Wine: its tabs, its keys, its buttons, and what it
// writes, driven through the windows' messages as a user would drive them.
#include <gmock/gmock.h>

#include "settings/file_properties_page.h"
#include "settings/target_page.h"
#include "settings/user_page.h"
#include "support/plugin_fixture.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::ElementsAre;
using ui_test::SheetRobot;

// The user page's tab in project mode: after the device, target, output and listing pages.
constexpr int kUserTab = 4;
constexpr int kDeviceTab = 0;
constexpr int kTargetTab = 1;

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

// OK with a field in error keeps the sheet open on the target page with every entry typed, and
// returns to that field with its text selected; once it is mended, OK stores them all.
TEST_F(SettingsSheetTest, AnErrorOnTheTargetPageKeepsEveryOtherEntry) {
    using Page = CTargetPage;
    bool open = false;
    HWND focus = nullptr;
    HWND inError = nullptr;
    DWORD selectionStart = 1;
    DWORD selectionEnd = 0;
    std::string clock;
    std::string rom;
    SheetRobot robot([&](SheetRobot& sheet) {
        sheet.SelectTab(kTargetTab);
        sheet.Type(Page::kClock, "25");
        sheet.Type(Page::kRegions[3].start, "0x00000100");
        sheet.Type(Page::kRegions[8].start, "0x2000000g");
        sheet.Type(Page::kRegions[3].length, "0x00008000");
        sheet.Type(Page::kRegions[8].length, "0x00000100");
        sheet.PressSheetButton(IDOK);  // the message is answered by the test's hook
        open = sheet.SheetOpen();
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(sheet.Sheet(), nullptr), &info);
        focus = info.hwndFocus;
        inError = sheet.Control(Page::kRegions[8].start);
        SendMessageA(inError, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                     reinterpret_cast<LPARAM>(&selectionEnd));
        clock = ui_test::WindowText(sheet.Control(Page::kClock));
        rom = ui_test::WindowText(sheet.Control(Page::kRegions[3].start));
        sheet.Type(Page::kRegions[8].start, "0x20000000");
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_NE(table->ShowSettings(host.root), 0);  // closed by OK, with changes
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(open);
    EXPECT_EQ(focus, inError);
    EXPECT_EQ(selectionStart, 0u);
    EXPECT_EQ(selectionEnd, 10u);
    EXPECT_EQ(clock, "25");
    EXPECT_EQ(rom, "0x00000100");
    // The start that is no address is refused by the check of its kind.
    EXPECT_THAT(messages, ElementsAre(std::string("存储区IRAM1开始地址输入错误：\"0x2000000g\"") +
                                      "\r\n请输入十进制数(如8192)或以0x开头的十六进制数(如"
                                      "0x10000000)，不超过32位(最大0xFFFFFFFF)。\r\n"
                                      "原来的值保持不变。"));
    EXPECT_STREQ(debug->GetAttribute("CLK"), "25.000000");
    EXPECT_EQ(std::string(debug->GetAttribute("IROM")).substr(1, 12), ",0x00000100,");
}

// With a work area of 640x450 (a 640x480 screen and its task bar) the sheet is centred inside
// it, as the system places a message box, and where it is taller its top stays on the screen.
TEST_F(SettingsSheetTest, TheSheetIsPlacedInsideASmallWorkArea) {
    RECT before{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &before, 0));
    RECT small{0, 0, 640, 450};
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETWORKAREA, 0, &small, 0));
    RECT work{};
    RECT placed{};
    SheetRobot robot([&](SheetRobot& sheet) {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(sheet.Sheet(), &placed);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &before, 0);
    ASSERT_TRUE(robot.Acted());
    ASSERT_EQ(work.right, 640) << "the work area as set";
    ASSERT_EQ(work.bottom, 450);
    const int width = placed.right - placed.left;
    const int height = placed.bottom - placed.top;
    EXPECT_EQ(placed.left, width < 640 ? (640 - width) / 2 : 0);
    EXPECT_EQ(placed.top, height < 450 ? (450 - height) / 2 : 0);
}

// A work area of 640x450 for the time of a test, the one before it restored after.
class SmallWorkArea {
public:
    SmallWorkArea() {
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &before_, 0);
        RECT small{0, 0, 640, 450};
        SystemParametersInfoA(SPI_SETWORKAREA, 0, &small, 0);
    }
    ~SmallWorkArea() { SystemParametersInfoA(SPI_SETWORKAREA, 0, &before_, 0); }
    SmallWorkArea(const SmallWorkArea&) = delete;
    SmallWorkArea& operator=(const SmallWorkArea&) = delete;

private:
    RECT before_{};
};

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

RECT ScreenRectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The page area of the sheet's tab control, on the screen.
RECT PageArea(HWND sheet) {
    HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet, PSM_GETTABCONTROL, 0, 0));
    RECT area{};
    GetClientRect(tab, &area);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(tab, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
}

// On a 640x480 screen the sheet is made lower so that it and its buttons are on the screen;
// every page keeps inside the tab control, and one that lost height scrolls: through the
// keyboard, each control that gets the focus is in view, and so is what the wheel shows.
TEST_F(SettingsSheetTest, OnASmallScreenTheSheetFitsAndItsPagesScrollToTheFocus) {
    SmallWorkArea small;
    RECT sheetRect{};
    std::vector<std::string> outside;
    bool targetScrolls = false;
    int tabbed = 0;
    std::vector<int> hidden;
    int wheeled = 0;
    SheetRobot robot([&](SheetRobot& sheet) {
        sheetRect = ScreenRectOf(sheet.Sheet());
        const RECT work{0, 0, 640, 450};
        for (int button : {IDOK, IDCANCEL, SheetRobot::kApplyButton}) {
            if (!Inside(ScreenRectOf(GetDlgItem(sheet.Sheet(), button)), work)) {
                outside.push_back("button " + std::to_string(button));
            }
        }
        const int tabs = static_cast<int>(sheet.TabTexts().size());
        for (int tab = 0; tab < tabs; ++tab) {
            sheet.SelectTab(tab);
            if (!Inside(ScreenRectOf(sheet.Page()), PageArea(sheet.Sheet()))) {
                outside.push_back("page " + sheet.TabTexts()[tab]);
            }
        }
        sheet.SelectTab(kTargetTab);
        HWND page = sheet.Page();
        targetScrolls = (GetWindowLongA(page, GWL_STYLE) & WS_VSCROLL) != 0;
        // From the clock down to the Makefile's editor, one Tab at a time.
        sheet.Focus(CTargetPage::kClock);
        auto inView = [&](HWND control) {
            return Inside(ScreenRectOf(control), ScreenRectOf(page)) &&
                   Inside(ScreenRectOf(control), work);
        };
        for (HWND focus = sheet.Focused(); IsChild(page, focus) && tabbed < 60; ++tabbed) {
            if (!inView(focus)) {
                hidden.push_back(GetDlgCtrlID(focus));
            }
            PostMessageA(focus, WM_KEYDOWN, VK_TAB, 1);
            PostMessageA(focus, WM_KEYUP, VK_TAB, 1 | (3u << 30));
            sheet.Settle();
            focus = sheet.Focused();
        }
        sheet.Focus(CTargetPage::kClock);
        if (!inView(sheet.Control(CTargetPage::kClock))) {
            hidden.push_back(CTargetPage::kClock);
        }
        PostMessageA(sheet.Control(CTargetPage::kClock), WM_MOUSEWHEEL,
                     MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        sheet.Settle();
        wheeled = GetScrollPos(page, SB_VERT);
        sheet.Type(CTargetPage::kClock, "25");
        sheet.PressSheetButton(IDOK);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(Inside(sheetRect, RECT{0, 0, 640, 450}))
        << sheetRect.left << "," << sheetRect.top << " " << sheetRect.right << ","
        << sheetRect.bottom;
    EXPECT_THAT(outside, ElementsAre());
    EXPECT_TRUE(targetScrolls);
    EXPECT_GT(tabbed, 20) << "the target page's controls, by the Tab key";
    EXPECT_THAT(hidden, ElementsAre()) << "controls that had the focus out of view";
    EXPECT_GT(wheeled, 0) << "the wheel scrolled the page";
    EXPECT_STREQ(debug->GetAttribute("CLK"), "25.000000");
}

// On a screen the sheet fits, no page scrolls.
TEST_F(SettingsSheetTest, WhereTheSheetFitsNoPageScrolls) {
    std::vector<std::string> scrolling;
    SheetRobot robot([&](SheetRobot& sheet) {
        const int tabs = static_cast<int>(sheet.TabTexts().size());
        for (int tab = 0; tab < tabs; ++tab) {
            sheet.SelectTab(tab);
            if ((GetWindowLongA(sheet.Page(), GWL_STYLE) & WS_VSCROLL) != 0) {
                scrolling.push_back(sheet.TabTexts()[tab]);
            }
        }
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_THAT(scrolling, ElementsAre());
}

// The device catalogue is loaded for each sheet and unloaded after it: its window is on the
// device page the second time too.
TEST_F(SettingsSheetTest, TheCataloguesWindowIsOnTheDevicePageEverySheetOfTheProcess) {
    for (int opened = 1; opened <= 3; ++opened) {
        bool shown = false;
        SheetRobot robot([&](SheetRobot& sheet) {
            sheet.SelectTab(kDeviceTab);
            shown = sheet.Descendant("SysTreeView32") != nullptr;
            sheet.PressSheetButton(IDCANCEL);
        });
        table->ShowSettings(host.root);
        ASSERT_TRUE(robot.Acted());
        EXPECT_TRUE(shown) << "sheet " << opened;
    }
    EXPECT_EQ(GetModuleHandleA("DevCat.dll"), nullptr) << "unloaded after the sheet";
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
