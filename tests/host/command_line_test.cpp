/*
 * Checks ParseCommandLine, which takes options first, then the project, the command and the
 * command's arguments. On failure it returns no options and puts the reason into error.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(LodestarCommandLine, TakesOptionsThenProjectCommandAndArguments) {
    std::string error;
    // Options take their value as the next argument or after an equals sign. Once the command is
    // found the rest is passed on untouched, so "--group" is an argument here and not an unknown
    // option.
    std::optional<LodestarOptions> options =
        ParseCommandLine({"--plugin", "p.so", "--host-folder=/opt/h", "--toolchain", "gcc",
                          "--device", "V1", "demo.prj", "file", "add", "x.c", "--group", "G"},
                         error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->plugin, "p.so");
    EXPECT_EQ(options->hostFolder, "/opt/h");
    EXPECT_EQ(options->toolchain, "gcc");
    EXPECT_EQ(options->device, "V1");
    EXPECT_EQ(options->project, "demo.prj");
    EXPECT_EQ(options->command, "file");
    EXPECT_EQ(options->arguments, (Arguments{"add", "x.c", "--group", "G"}));
}

TEST(LodestarCommandLine, RefusesIncompleteLines) {
    struct Case {
        Arguments arguments;
        const char* message;
    } const cases[] = {
        {{}, "no project"},
        {{"demo.prj"}, "no command"},
        {{"--plugin"}, "needs a value"},
        {{"--plugin", "p.so"}, "no project"},
        {{"--colour", "demo.prj", "show"}, "unknown option --colour"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.arguments, error));
        // Looks only for the telling part, so the wording around it may change.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LodestarCommandLine, HelpNeedsNothingElse) {
    std::string error;
    std::optional<LodestarOptions> options = ParseCommandLine({"--help"}, error);
    // Help lifts the need for a project and a command.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->help);
}

}  // namespace
