// The stored forms of "sfSIM", "hwSIM" and "Drv", in both bracket forms and as users mangle them.
#include "debug/debug_options.h"

#include <gtest/gtest.h>

namespace {

TEST(DebugOptions, SimulatorOptionsInBothForms) {
    struct Case {
        const char* stored;
        int read;
        int runToMain;
        int alwaysLoad;
        const char* script;
    };
    // The expected count is the number of values read, and an empty pair of brackets counts as a
    // script that was read: "1,1,<>,<>" gives 3, while "0,1" gives 2. Callers can thus tell an
    // empty script from a missing one.
    const Case cases[] = {
        {"1,1,<>,<>", 3, 1, 1, ""},
        {"0,1,<c:\\sim (x86)\\a.ini>,<>", 3, 0, 1, "c:\\sim (x86)\\a.ini"},
        {"1,0,(c:\\old.ini),()", 3, 1, 0, "c:\\old.ini"},
        // Without brackets the text is taken as it stands.
        {"1,0,c:\\bare.ini", 3, 1, 0, "c:\\bare.ini"},
        // Cut short: what was read is kept, the script keeps its value.
        {"0,1", 2, 0, 1, "kept"},
        {"0", 1, 0, 9, "kept"},
        {"junk", 0, 9, 9, "kept"},
        {"", -1, 9, 9, "kept"},
    };
    for (const Case& c : cases) {
        // The 9s and "kept" cannot come from the stored texts, so they show which fields the
        // reader left alone.
        SimulatorOptions options{9, 9, "kept"};
        EXPECT_EQ(ReadSimulatorOptions(c.stored, options), c.read) << c.stored;
        EXPECT_EQ(options.runToMain, c.runToMain) << c.stored;
        EXPECT_EQ(options.alwaysLoad, c.alwaysLoad) << c.stored;
        EXPECT_EQ(options.script, c.script) << c.stored;
    }
}

TEST(DebugOptions, SimulatorOptionsAreWrittenInTheAngleForm) {
    // The path holds a ")" of its own. In round brackets the text would end at "(x86", so writing
    // uses the angle form. Reading it back must give the same three values.
    const SimulatorOptions written{0, 1, "c:\\sim (x86)\\a.ini"};
    EXPECT_EQ(FormatSimulatorOptions(written), "0,1,<c:\\sim (x86)\\a.ini>,<>");
    SimulatorOptions back;
    EXPECT_EQ(ReadSimulatorOptions(FormatSimulatorOptions(written), back), 3);
    EXPECT_EQ(back.runToMain, 0);
    EXPECT_EQ(back.alwaysLoad, 1);
    EXPECT_EQ(back.script, written.script);
    // An empty script still gets its brackets. Without them the text would read as 2 values
    // instead of 3.
    EXPECT_EQ(FormatSimulatorOptions({1, 1, ""}), "1,1,<>,<>");
}

TEST(DebugOptions, HardwareOptionsInBothFormsAndBack) {
    struct Case {
        const char* stored;
        int read;
        HardwareOptions options;
    };
    // Three numbers come before the script here, so a complete text gives 4. Numbers beyond the
    // int range are held at its limits and still count. A lone ">" in place of the script gives 3
    // and keeps the old one.
    const Case cases[] = {
        {"1,1,1,<>", 4, {1, 1, 1, ""}},
        {"0,1,0,<c:\\Program Files (x86)\\s.ini>", 4, {0, 1, 0, "c:\\Program Files (x86)\\s.ini"}},
        {"1,0,1,(c:\\s.ini)", 4, {1, 0, 1, "c:\\s.ini"}},
        // A closing bracket lost: the round form reads the rest.
        {"1,1,0,<c:\\s.ini", 4, {1, 1, 0, "c:\\s.ini"}},
        {"1,1,0,>", 3, {1, 1, 0, "kept"}},
        {"1,1,1", 3, {1, 1, 1, "kept"}},
        {"99999999999,-99999999999,0,<>", 4, {2147483647, -2147483647 - 1, 0, ""}},
    };
    for (const Case& c : cases) {
        HardwareOptions options{9, 9, 9, "kept"};
        EXPECT_EQ(ReadHardwareOptions(c.stored, options), c.read) << c.stored;
        EXPECT_EQ(options.runToMain, c.options.runToMain) << c.stored;
        EXPECT_EQ(options.alwaysLoad, c.options.alwaysLoad) << c.stored;
        EXPECT_EQ(options.download, c.options.download) << c.stored;
        EXPECT_EQ(options.script, c.options.script) << c.stored;
    }
    // A script path with both a blank and round brackets has to survive writing and reading
    // unchanged.
    const HardwareOptions written{0, 1, 1, "c:\\a (1)\\s.ini"};
    EXPECT_EQ(FormatHardwareOptions(written), "0,1,1,<c:\\a (1)\\s.ini>");
    HardwareOptions back;
    EXPECT_EQ(ReadHardwareOptions(FormatHardwareOptions(written), back), 4);
    EXPECT_EQ(back.script, written.script);
    EXPECT_EQ(FormatHardwareOptions({1, 1, 1, ""}), "1,1,1,<>");
}

TEST(DebugOptions, LaunchDriverNeedsKindNumberAndPath) {
    struct Case {
        const char* stored;
        int read;
        const char* kind;
        const char* path;
    };
    // A driver is usable only at 3: kind, number and path. The kind runs up to the first blank, so
    // the text for no driver, which has none, yields "),<>" as its kind and a count of 1. "(RDI
    // x)" also stops at 1, because the number fails and the path is never reached.
    const Case cases[] = {
        {"(RDI 0),<c:\\d.dll>", 3, "RDI", "c:\\d.dll"},
        {"(AGDI 12),<c:\\Program Files (x86)\\a.dll>", 3, "AGDI", "c:\\Program Files (x86)\\a.dll"},
        {"(JDI 3),(c:\\j.dll)", 3, "JDI", "c:\\j.dll"},
        {kNoDriverChosen, 1, "),<>", ""},
        {"(RDI 0)", 2, "RDI", ""},
        {"(RDI x),<c:\\d.dll>", 1, "RDI", ""},
        {"", -1, "", ""},
    };
    for (const Case& c : cases) {
        // A fresh driver for each case, so that an empty path means that this text gave none.
        LaunchDriver driver;
        EXPECT_EQ(ReadLaunchDriver(c.stored, driver), c.read) << c.stored;
        EXPECT_EQ(driver.kind, c.kind) << c.stored;
        EXPECT_EQ(driver.path, c.path) << c.stored;
    }
}

TEST(DebugOptions, DriverChoiceGivesKindIndexAndPath) {
    struct Case {
        const char* stored;
        int read;
        const char* kindName;
        int index;
        const char* path;
    };
    // This reader suits a page that shows the choice, and it is more lenient than
    // ReadLaunchDriver. The count covers kind and path, not the index, which stays -1 when there
    // is no number. The text for no driver is therefore a complete answer of 2 with an empty kind.
    // "(AGDI 1" lost its bracket and path but still gives kind and index with a count of 1, and an
    // empty text gives 0, not -1.
    const Case cases[] = {
        {"(JDI 0),<c:\\j.dll>", 2, "JDI", 0, "c:\\j.dll"},
        {"(RDI 4),(c:\\r.dll)", 2, "RDI", 4, "c:\\r.dll"},
        {kNoDriverChosen, 2, "", -1, ""},
        {"(AGDI),<c:\\a.dll>", 2, "AGDI", -1, "c:\\a.dll"},
        {"(AGDI 1", 1, "AGDI", 1, ""},
        {"", 0, "", -1, ""},
    };
    for (const Case& c : cases) {
        DriverChoice choice;
        EXPECT_EQ(ReadDriverChoice(c.stored, choice), c.read) << c.stored;
        EXPECT_EQ(choice.kindName, c.kindName) << c.stored;
        EXPECT_EQ(choice.index, c.index) << c.stored;
        EXPECT_EQ(choice.path, c.path) << c.stored;
    }
    // One written text must satisfy both readers, since the choice made through one is launched
    // through the other. They count differently: 2 for the choice, 3 for the launch driver.
    const std::string written = FormatDriverChoice("AGDI", 7, "c:\\x (2)\\a.dll");
    EXPECT_EQ(written, "(AGDI 7),<c:\\x (2)\\a.dll>");
    DriverChoice choice;
    EXPECT_EQ(ReadDriverChoice(written, choice), 2);
    EXPECT_EQ(choice.kindName, "AGDI");
    EXPECT_EQ(choice.index, 7);
    EXPECT_EQ(choice.path, "c:\\x (2)\\a.dll");
    LaunchDriver driver;
    EXPECT_EQ(ReadLaunchDriver(written, driver), 3);
    EXPECT_EQ(driver.kind, "AGDI");
    EXPECT_EQ(driver.path, "c:\\x (2)\\a.dll");
}

}  // namespace
