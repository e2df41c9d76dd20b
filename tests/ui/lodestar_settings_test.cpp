// lodestar's settings command under Wine: the sheet of another process, driven through its
// windows, and what the plug-in wrote saved in the project file.
#include <gtest/gtest.h>

#include <functional>

#include "host/lodestar_runner.h"
#include "settings/file_properties_page.h"
#include "settings/target_page.h"
#include "ui/sheet_robot.h"

namespace {

using ui_test::SheetRobot;

TEST(LodestarSettings, AFilesSheetOpensAndWhatItWritesIsSaved) {
    LodestarRunner lodestar;
    lodestar.Ok({"new", "Debug"});
    lodestar.Ok({"file", "add", "main.c", "--allow-missing"});
    SheetRobot robot("GCC for Vexa 目标文件配置", [](SheetRobot& sheet) {
        sheet.Click(CPropertiePage::kIncludeInBuild);  // as the level above -> not in the build
        sheet.PressSheetButton(IDOK);
    });
    LodestarResult result = lodestar.Run({"settings", "file:main.c"});
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_NE(result.output.find("result: 3"), std::string::npos) << result;
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c/VEXA_FileCfg", "IncBld"}), "0\n");
    EXPECT_EQ(lodestar.Ok({"get", "file:main.c", "LocalConfigure"}), "1\n");
}

}  // namespace

namespace {

// The project sheet's tabs.
constexpr int kDeviceTab = 0;
constexpr int kTargetTab = 1;
// The catalogue's tree: the vendor Vexa first, its VX500 third.
const std::vector<int> kVx500 = {0, 2};
// A path gives zero-based positions from the top of the tree: first vendor, then its second
// device.
const std::vector<int> kVx300 = {0, 1};

class LodestarDeviceTest : public ::testing::Test {
protected:
    // Every test starts from VX100, so choosing VX300 or VX500 is a real change, and the defaults
    // test can rely on this device's clock.
    void SetUp() override {
        LodestarResult created =
            lodestar.RunRaw({"--device", "VX100", lodestar.Native("demo.prj"), "new", "Debug"});
        ASSERT_EQ(created.status, 0) << created;
    }
    std::string Get(const std::string& target, const std::string& key) const {
        std::string value = lodestar.Ok({"get", target, key});
        // Takes off the one newline that ends the output, so "VX500\n" compares as "VX500". The
        // check for empty comes first because back() needs a character.
        if (!value.empty() && value.back() == '\n') {
            value.pop_back();
        }
        return value;
    }
    LodestarResult Settings(std::function<void(SheetRobot&)> script) {
        SheetRobot robot("GCC for Vexa", std::move(script));
        LodestarResult result = lodestar.Run({"settings"});
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(robot.Acted());
        EXPECT_EQ(result.status, 0) << result;
        return result;
    }
    static void ChooseDevice(SheetRobot& sheet, const std::vector<int>& path) {
        sheet.SelectTab(kDeviceTab);
        HWND tree = sheet.Descendant("SysTreeView32");
        // A fatal failure leaves only this helper. The calling script goes on and still presses a
        // button that closes the sheet.
        ASSERT_NE(tree, nullptr) << "the catalogue's window is not on the device page";
        sheet.ChooseTreeItem(tree, path);
    }

    // GoogleTest makes a new fixture for each test, so a runner is shared by the commands of one
    // test and not between tests.
    LodestarRunner lodestar;
};

TEST_F(LodestarDeviceTest, ADeviceChosenInTheCataloguesWindowIsStoredOnOk) {
    Settings([](SheetRobot& sheet) {
        ChooseDevice(sheet, kVx500);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(Get("config", "DEVICE"), "VX500");
    EXPECT_EQ(Get("config", "VENDOR"), "Vexa");
    EXPECT_EQ(Get("config", "DEV_NAME"), "Z5");
    EXPECT_EQ(Get("config", "IRAM"), "1,0x20000000,0x00010000,1#0,-1,0,0");
    EXPECT_EQ(Get("config", "IROM"), "1,0x00000000,0x00080000,1#0,-1,0,0");
    EXPECT_EQ(Get("config", "asModify"), "1");
    EXPECT_EQ(Get("config", "cModify"), "1");
    EXPECT_EQ(Get("project", "Device"), "VX500");  // the host heard of it
}

// Three sheets are opened in turn over one project, each starting from what the one before left
// stored.
TEST_F(LodestarDeviceTest, CancelWritesNothingButWhatAnApplyOrTheDevicePageHandedOver) {
    const std::string before = lodestar.ProjectText();
    Settings([](SheetRobot& sheet) {
        sheet.SelectTab(kTargetTab);
        sheet.Type(CTargetPage::kClock, "33");
        // Changing the tab before the cancel checks that merely leaving the target page stores
        // nothing; the whole project text must be as it was.
        sheet.SelectTab(kDeviceTab);
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(lodestar.ProjectText(), before);

    Settings([](SheetRobot& sheet) {
        sheet.SelectTab(kTargetTab);
        sheet.Type(CTargetPage::kClock, "33");
        sheet.PressSheetButton(SheetRobot::kApplyButton);
        sheet.PressSheetButton(IDCANCEL);
    });
    // The applied clock outlives the cancel, and "33" is stored with six decimals.
    EXPECT_EQ(Get("config", "CLK"), "33.000000");

    // Leaving the device page hands the device to the project at once, so the host hears of it
    // even when the sheet is cancelled afterwards.
    Settings([](SheetRobot& sheet) {
        ChooseDevice(sheet, kVx300);
        sheet.SelectTab(kTargetTab);
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(Get("config", "DEVICE"), "VX300");
    EXPECT_EQ(Get("config", "DEV_NAME"), "Z3");
    EXPECT_EQ(Get("project", "Device"), "VX300");
}

TEST_F(LodestarDeviceTest, TheTargetPagesDefaultsShowTheDevicesClock) {
    std::string clock;
    Settings([&](SheetRobot& sheet) {
        sheet.SelectTab(kTargetTab);
        // A value other than the device's is typed first, so that the clock read below can only
        // come from the button pressed next.
        sheet.Type(CTargetPage::kClock, "40");
        sheet.PressSheetButton(1047);
        clock = ui_test::WindowText(sheet.Control(CTargetPage::kClock));
        sheet.PressSheetButton(IDCANCEL);
    });
    // The catalogue's number appears divided by a million with six decimals: 20000000 gives
    // 20.000000.
    EXPECT_EQ(clock, "20.000000");  // VX100's CLOCK(20000000)
}

}  // namespace
