// Every reader of "OutName" and "OutList" over the same values, so that their differences show
// side by side. The configuration is "Debug", the project "demo" in Z:\p.
#include "config/output_names.h"

#include <gtest/gtest.h>

namespace {

TEST(OutputNames, EveryReaderOfOneValue) {
    struct Case {
        const char* stored;
        const char* imagePath;       // the build's output path and the linker's -o
        const char* programFile;     // the debugger's program file
        const char* afterPrefix;     // the listing folder of "OutList"
        const char* makefileFolder;  // the Makefile's OUTPUT
        const char* makefileName;    // the Makefile's TARGET without ".elf"
        bool followsConfiguration;
    };
    const Case cases[] = {
        {"0,.\\Debug\\demo", ".\\Debug\\demo", ".\\Debug\\demo.elf", ".\\Debug\\demo", ".\\Debug",
         "demo", true},
        {"1,..\\out\\fw", "..\\out\\fw", "..\\out\\fw.elf", "..\\out\\fw", "..\\out", "fw", false},
        {"1,fw", "fw", "fw.elf", "fw", ".", "fw", false},
        // The flag is read as a number only by the debugger.
        {"x,.\\o\\fw", ".\\o\\fw", ".\\Debug\\demo.elf", ".\\o\\fw", ".\\o", "fw", false},
        // Only the build and the linker find the comma wherever it is.
        {"10,.\\o\\fw", ".\\o\\fw", ".\\o\\fw.elf", ",.\\o\\fw", ",.\\o", "fw", false},
        // Nothing after the comma.
        {"0,", "", ".\\Debug\\demo.elf", "", "Z:\\p\\Debug", "demo", true},
        // No comma at all.
        {"nocomma", ".\\Debug\\demo", ".\\Debug\\demo.elf", "comma", ".", "comma", false},
        {"", ".\\Debug\\demo", ".\\Debug\\demo.elf", "", "Z:\\p\\Debug", "demo", false},
        // The second byte of 奬 is a "\\" and that of 億 a "|" in code page 936.
        {"1,奬", "奬", "奬.elf", "奬", ".", "奬", false},
        {"1,.\\奬\\億", ".\\奬\\億", ".\\奬\\億.elf", ".\\奬\\億", ".\\奬", "億", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImagePathOf(c.stored, "Debug", "demo"), c.imagePath) << c.stored;
        EXPECT_EQ(ProgramFileOf(c.stored, "Debug", "demo"), c.programFile) << c.stored;
        EXPECT_EQ(TextAfterPrefix(c.stored), c.afterPrefix) << c.stored;
        MakefileOutput makefile = MakefileOutputOf(c.stored, "Z:\\p", "Debug", "demo");
        EXPECT_EQ(makefile.folder, c.makefileFolder) << c.stored;
        EXPECT_EQ(makefile.name, c.makefileName) << c.stored;
        EXPECT_EQ(FollowsConfiguration(c.stored), c.followsConfiguration) << c.stored;
    }
}

TEST(OutputNames, AutomaticNamesFollowTheConfiguration) {
    EXPECT_EQ(AutomaticOutName("Release", "demo"), "0,.\\Release\\demo");
    EXPECT_EQ(AutomaticOutList("Release"), "0,.\\Release");
    EXPECT_EQ(ProgramFileOf("", "Release", "app"), ".\\Release\\app.elf");
}

}  // namespace
