// lodestar's help, version and usage errors: help on standard output with exit 0, errors on
// standard error with exit 2, each beginning "lodestar: error: ", with the nearest names.
#include <gtest/gtest.h>

#include "commands.h"
#include "help_text.h"
#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

using Strings = std::vector<std::string>;

class LodestarHelpTest : public testing::Test {
protected:
    std::string Project() const { return lodestar.Native("demo.prj"); }

    LodestarRunner lodestar;
};

TEST_F(LodestarHelpTest, EverySpellingOfHelpGoesToStandardOutput) {
    std::size_t words = 0;
    const CommandEntry* build = FindCommand("build", {}, words);
    const CommandEntry* configAdd = FindCommand("config", {"add"}, words);
    ASSERT_TRUE(build != nullptr && configAdd != nullptr);
    struct Case {
        Strings arguments;
        std::string help;
    } const cases[] = {
        {{"--help"}, UsageText()},
        {{"-h"}, UsageText()},
        {{"help"}, UsageText()},
        {{"--device", "VX300", "--help"}, UsageText()},
        {{"help", "build"}, CommandHelp(*build)},
        {{Project(), "build", "--help"}, CommandHelp(*build)},
        {{Project(), "build", "-j", "4", "-h"}, CommandHelp(*build)},
        {{"help", "config", "add"}, CommandHelp(*configAdd)},
        {{Project(), "config", "add", "--help"}, CommandHelp(*configAdd)},
    };
    for (const Case& c : cases) {
        const LodestarResult standardOutput = lodestar.RunForStandardOutput(c.arguments);
        EXPECT_EQ(standardOutput.status, 0) << c.arguments[0] << "\n" << standardOutput;
        EXPECT_EQ(standardOutput.output, c.help) << c.arguments[0];
        // Nothing else is written, and no project either.
        EXPECT_EQ(lodestar.RunRaw(c.arguments).output, c.help) << c.arguments[0];
    }
    EXPECT_FALSE(platform::PathExists(lodestar.ProjectPath()));
}

TEST_F(LodestarHelpTest, VersionNamesLodestarAndThePlugin) {
    const LodestarResult version = lodestar.RunForStandardOutput({"--version"});
    EXPECT_EQ(version.status, 0) << version;
    EXPECT_EQ(version.output.rfind("lodestar ", 0), 0u) << version;
    EXPECT_NE(version.output.find("plug-in: VexaGccSetting "), std::string::npos) << version;
}

// A usage error writes nothing on standard output and one error line, with the nearest names.
TEST_F(LodestarHelpTest, UsageErrorsGoToStandardErrorWithTheNearestNames) {
    lodestar.Ok({"new", "Debug"});
    const std::string before = lodestar.ProjectText();
    struct Case {
        Strings arguments;
        const char* message;
    } const cases[] = {
        {{}, "no project file given"},
        {{"--plugin"}, "option --plugin needs a value"},
        {{Project()}, "no command given"},
        {{Project(), "biuld"}, "unknown command \"biuld\"; did you mean 'build'?"},
        {{Project(), "config", "ad", "X"}, "did you mean 'config add'?"},
        {{Project(), "config"}, "did you mean one of 'config add', 'config rename'"},
        {{Project(), "fly"}, "unknown command \"fly\" (lodestar --help lists the commands)"},
        {{"--devise", "VX300", Project(), "show"}, "did you mean '--device'?"},
        {{"help", "rebiuld"}, "no command \"rebiuld\"; did you mean 'rebuild'?"},
        {{Project(), "get", "project"}, "usage: lodestar PROJECT get TARGET KEY"},
        {{Project(), "show", "config:Debg"}, "did you mean 'config:Debug'?"},
        {{Project(), "get", "cfg:Debug", "Name"}, "did you mean 'config:Debug'?"},
    };
    for (const Case& c : cases) {
        const LodestarResult result = lodestar.RunRaw(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message << "\n" << result;
        EXPECT_EQ(result.output.rfind("lodestar: error: ", 0), 0u) << result;
        EXPECT_TRUE(Says(result, c.message)) << c.message << "\n" << result;
        EXPECT_EQ(lodestar.RunForStandardOutput(c.arguments).output, "") << c.message;
    }
    EXPECT_EQ(lodestar.ProjectText(), before);
    // An absent attribute is no usage error, but the near ones are named too.
    const LodestarResult absent = lodestar.Run({"get", "config/VEXA_CParam", "Optt"});
    EXPECT_EQ(absent.status, 1) << absent;
    EXPECT_TRUE(Says(absent,
                     "lodestar: error: config/VEXA_CParam has no attribute \"Optt\"; "
                     "did you mean 'Opt'?"))
        << absent;
}

// The plug-in's refusals, which the IDE shows in a message box, are errors on the console too.
TEST_F(LodestarHelpTest, ThePluginsRefusalsAreErrors) {
    lodestar.Ok({"new", "Debug"});
    const LodestarResult result = lodestar.Run({"build"});
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_TRUE(Says(result, "lodestar: error: VexaGccSetting: ")) << result;
}

}  // namespace
