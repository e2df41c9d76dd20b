// lodestar's settings command under Wine: the sheet of another process, driven through its
// windows, and what the plug-in wrote saved in the project file.
#include <gtest/gtest.h>

#include "host/lodestar_runner.h"
#include "settings/file_properties_page.h"
#include "ui/sheet_robot.h"

namespace {

using ui_test::SheetRobot;

TEST(LodestarSettings, AFilesSheetOpensAndWhatItWritesIsSaved) {
    LodestarRunner lodestar;
    lodestar.Ok({"new", "Debug"});
    lodestar.Ok({"file", "add", "main.c"});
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
