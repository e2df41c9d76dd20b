// set checks what it stores against the settings table; set --raw stores anything.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

using Strings = std::vector<std::string>;

class LodestarSetTest : public testing::Test {
protected:
    void SetUp() override {
        lodestar.Ok({"new", "Debug"});
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"), "int x;\n"));
        lodestar.Ok({"file", "add", "main.c"});
        lodestar.Ok({"group", "add", "Sources"});
    }

    LodestarRunner lodestar;
};

// A refused value changes nothing, ends with 2 and names what the setting accepts.
TEST_F(LodestarSetTest, RefusesUnknownNamesAndWrongValues) {
    const std::string before = lodestar.ProjectText();
    struct Case {
        Strings arguments;
        const char* message;
    } const cases[] = {
        {{"config/VEXA_CParam", "Opt", "high"}, "Opt: 0..4 (0 O0, 1 O1, 2 O2, 3 O3, 4 Os)"},
        {{"config/VEXA_CParam", "Opt", "99"}, "Opt \"99\" is refused"},
        {{"config/VEXA_CParam", "Optt", "1"}, "did you mean 'Opt'?"},
        {{"config/VEXA_CPram", "Opt", "1"}, "did you mean 'VEXA_CParam'?"},
        {{"config/VEXA_FileCfg", "IncBld", "0"}, "no settings section \"VEXA_FileCfg\""},
        {{"file:main.c", "FileType", "42"}, "1 c, 2 asm, 3 cpp"},
        {{"file:main.c/VEXA_CParam", "List", "1"}, "has no setting \"List\" at file level"},
        {{"file:main.c/VEXA_Linker", "Misc", "-s"}, "below a file or group"},
        {{"group:Sources/VEXA_FileCfg", "IncBld", "4"}, "IncBld: 0..1, or 2 (the level above)"},
        {{"config", "CLK", "fast"}, "CLK: a decimal number"},
        {{"config/VEXA_CParam", "Language", "1,1"}, "has 2 fields, not 6"},
        {{"config/VEXA_User", "BfB", "1,<echo>"}, "FLAG,<COMMAND>#FLAG,<COMMAND>"},
        {{"config/VEXA_Debug", "Drv", "rdi.dll"}, "Drv: \"(KIND N),<DRIVER>\""},
        {{"config/VEXA_Debug", "hwSIM", "1,1"}, "hwSIM: \"RUN,LOAD,DOWNLOAD,<SCRIPT>\""},
    };
    for (const Case& c : cases) {
        Strings arguments{"set"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const LodestarResult result = lodestar.Run(arguments);
        EXPECT_EQ(result.status, 2) << c.arguments[0] << " " << c.arguments[1] << "\n" << result;
        EXPECT_TRUE(Says(result, c.message)) << c.message << "\n" << result;
        EXPECT_EQ(lodestar.ProjectText(), before) << c.arguments[0];
    }
}

TEST_F(LodestarSetTest, StoresCheckedValuesAndChoicesByName) {
    struct Case {
        Strings arguments;
        const char* stored;
    } const cases[] = {
        {{"config/VEXA_CParam", "Opt", "O2"}, "2"},
        {{"config/VEXA_CParam", "Language", "1,0,0,0,none,0"}, "1,0,0,0,1,0"},
        {{"config/VEXA_Output", "OutHex", "bin"}, "2"},
        {{"file:main.c", "FileType", "asm"}, "2"},
        {{"file:main.c/VEXA_CParam", "Opt", "5"}, "5"},
        {{"group:Sources/VEXA_FileCfg", "IncBld", "0"}, "0"},
        {{"config/VEXA_Linker", "Seg", "_start"}, "_start"},
        {{"config/VEXA_Debug", "Drv", "(JDI 0),<c:\\j.dll>"}, "(JDI 0),<c:\\j.dll>"},
        {{"config/VEXA_Debug", "Drv", "(),<>"}, "(),<>"},
        {{"config/VEXA_Debug", "sfSIM", "0,1,<boot.ini>,<>"}, "0,1,<boot.ini>,<>"},
    };
    for (const Case& c : cases) {
        lodestar.Ok({"set", c.arguments[0], c.arguments[1], c.arguments[2]});
        EXPECT_EQ(lodestar.Ok({"get", c.arguments[0], c.arguments[1]}),
                  std::string(c.stored) + "\n");
    }
}

// --raw, before the target or after the value, stores what the checks would refuse.
TEST_F(LodestarSetTest, RawStoresWithoutChecks) {
    lodestar.Ok({"set", "--raw", "config/VEXA_CParam", "Opt", "99"});
    EXPECT_EQ(lodestar.Ok({"get", "config/VEXA_CParam", "Opt"}), "99\n");
    lodestar.Ok({"set", "config/VEXA_Mine", "Key", "x", "--raw"});
    EXPECT_EQ(lodestar.Ok({"get", "config/VEXA_Mine", "Key"}), "x\n");
    EXPECT_EQ(lodestar.Run({"set", "config", "CLK", "1", "--rawx"}).status, 2);
}

}  // namespace
