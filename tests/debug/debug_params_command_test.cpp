// lodestar PROJECT debug-params: the launch parameters that the stored settings give.
#include <gtest/gtest.h>

#include "host/lodestar_runner.h"
#include "platform/platform.h"

namespace {

class DebugParamsCommandTest : public testing::Test {
protected:
    // The tests start from a freshly made project with a Debug configuration, so a key that a test
    // does not set keeps its default.
    void SetUp() override { lodestar.Ok({"new", "Debug"}); }
    // Stores one key of the debug section through the command line, so the tests cover the stored
    // text form as well as its reading.
    void SetDebug(const char* key, const char* value) {
        lodestar.Ok({"set", "config/VEXA_Debug", key, value});
    }
    LodestarRunner lodestar;
};

// The record as far as it was filled on standard output; why it is not complete on standard error.
TEST_F(DebugParamsCommandTest, ANewConfigurationNamesNoDriver) {
    LodestarResult result = lodestar.Run({"debug-params"});
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_TRUE(Says(result,
                     "lodestar: error: no debug parameters: config/VEXA_Debug \"Drv\" is "
                     "\"(),<>\", which names no debug driver"))
        << result;
    result = lodestar.RunForStandardOutput({lodestar.Native("demo.prj"), "debug-params"});
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_EQ(result.output,
              "result: 0\n"
              "simulator: 0\n"
              "reserved: 0\n"
              "simAlwaysLoad: 0\n"
              "simRunToMain: 0\n"
              "hwAlwaysLoad: 1\n"
              "hwRunToMain: 1\n"
              "driverPath: \n"
              "programFile: \n"
              "interfaceBlock: set\n"
              "block.setDriverPath: set\n"
              "block.setAppPath: set\n"
              "block.setServerOptions: set\n"
              "block.script: \n"
              "block.version: 2\n"
              "block.driverKind: \n"
              "block.serverOptions: \n"
              "block.download: 1\n");
}

// Each setting that keeps the record from being filled is named.
TEST_F(DebugParamsCommandTest, AFailureNamesTheSettingAtFault) {
    SetDebug("Drv", "(JDI 0),<c:\\j.dll>");
    struct Case {
        const char* key;
        const char* value;
        const char* reason;
    } const cases[] = {
        {"hwSIM", "1,1",
         "\"hwSIM\" is \"1,1\", which is not of the form \"RUN,LOAD,DOWNLOAD,<SCRIPT>\""},
        {"DbgType", "0", "\"sfSIM\" is \"1,1\", which is not of the form"},
    };
    lodestar.Ok({"set", "--raw", "config/VEXA_Debug", "sfSIM", "1,1"});
    for (const Case& c : cases) {
        lodestar.Ok({"set", "--raw", "config/VEXA_Debug", c.key, c.value});
        const LodestarResult result = lodestar.Run({"debug-params"});
        EXPECT_EQ(result.status, 1) << result;
        EXPECT_TRUE(Says(
            result,
            std::string("lodestar: error: no debug parameters: config/VEXA_Debug ") + c.reason))
            << c.reason << "\n"
            << result;
    }
    lodestar.Ok({"set", "--raw", "config", "Name", "Renamed"});
    EXPECT_TRUE(Says(lodestar.Run({"debug-params"}),
                     "no debug parameters: the project has no active configuration"));
}

TEST_F(DebugParamsCommandTest, HardwareDriverAndServerOptions) {
    // The leading 0 comes back as hwRunToMain: 0, where the default is 1. The angle brackets let
    // the script path hold parentheses, so "(x86)" survives.
    SetDebug("hwSIM", "0,1,1,<c:\\Program Files (x86)\\s.ini>");
    SetDebug("Drv", "(JDI 0),<c:\\j.dll>");
    SetDebug("SrvOpt", "-speed 4000");
    // The program file is the text after the comma with ".elf" added: ".\out\app" gives
    // ".\out\app.elf".
    lodestar.Ok({"set", "config/VEXA_Output", "OutName", "1,.\\out\\app"});
    // The snapshot has to follow the last set command, otherwise the comparison at the end would
    // see the test's own changes.
    std::string before = lodestar.ProjectText();
    EXPECT_EQ(lodestar.Ok({"debug-params"}),
              "result: 1\n"
              "simulator: 0\n"
              "reserved: 0\n"
              "simAlwaysLoad: 0\n"
              "simRunToMain: 0\n"
              "hwAlwaysLoad: 1\n"
              "hwRunToMain: 0\n"
              "driverPath: c:\\j.dll\n"
              "programFile: .\\out\\app.elf\n"
              "interfaceBlock: set\n"
              "block.setDriverPath: set\n"
              "block.setAppPath: set\n"
              "block.setServerOptions: set\n"
              "block.script: c:\\Program Files (x86)\\s.ini\n"
              "block.version: 2\n"
              "block.driverKind: JDI\n"
              "block.serverOptions: -speed 4000\n"
              "block.download: 1\n");
    // Asking changes nothing in the project.
    EXPECT_EQ(lodestar.ProjectText(), before);
}

// The older form puts paths in parentheses instead of angle brackets. DbgType "0" selects the
// simulator, and the sim flags then come from sfSIM: "0,1" reads as run to main 0, always load 1.
TEST_F(DebugParamsCommandTest, SimulatorInTheOlderForm) {
    SetDebug("DbgType", "0");
    SetDebug("sfSIM", "0,1,(c:\\sim.ini),()");
    SetDebug("Drv", "(RDI 2),(c:\\d.dll)");
    lodestar.Ok({"config", "add", "Release"});
    lodestar.Ok({"config", "activate", "Release"});
    // The new configuration has its own, default, sections.
    EXPECT_EQ(lodestar.Run({"debug-params"}).status, 1);
    // Going back to Debug must bring its values back, which shows that the settings belong to a
    // configuration and not to the project.
    lodestar.Ok({"config", "activate", "Debug"});
    std::string output = lodestar.Ok({"debug-params"});
    // No OutName is set here, so the program file falls back to the configuration's folder and the
    // project's name: ".\Debug\demo.elf".
    for (const char* line : {"simulator: 1\n", "simAlwaysLoad: 1\n", "simRunToMain: 0\n",
                             "block.script: c:\\sim.ini\n", "driverPath: c:\\d.dll\n",
                             "block.driverKind: RDI\n", "programFile: .\\Debug\\demo.elf\n"}) {
        EXPECT_NE(output.find(line), std::string::npos) << line << output;
    }
}

TEST_F(DebugParamsCommandTest, AProjectWithoutSectionsGivesNoBlock) {
    lodestar.Ok({"config", "add", "Bare"});
    // The host removes the sections behind the plug-in's back.
    std::string text = lodestar.ProjectText();
    nlohmann::ordered_json project = nlohmann::ordered_json::parse(text);
    for (auto& list : project["children"]) {
        if (list["name"] == "Configurations") {
            for (auto& configuration : list["children"]) {
                // The configuration itself stays in the list and only its sections go, so there is
                // still an active configuration to ask about.
                configuration["children"] = nlohmann::ordered_json::array();
            }
        }
    }
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), project.dump(2) + "\n"));
    LodestarResult result = lodestar.Run({"debug-params"});
    EXPECT_EQ(result.status, 1) << result;
    EXPECT_NE(result.output.find("result: 0\n"), std::string::npos) << result;
    EXPECT_NE(result.output.find("interfaceBlock: null\n"), std::string::npos) << result;
    // The search is for lower-case "block." with its dot, so the expected "interfaceBlock: null"
    // line does not match it.
    EXPECT_EQ(result.output.find("block."), std::string::npos) << result;
}

}  // namespace
