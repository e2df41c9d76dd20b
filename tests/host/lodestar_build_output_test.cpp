// A compile whose output is larger than the plug-in's buffer, with the error at its end: the end
// reaches the plug-in, so the error is shown and counted and the build fails, instead of a
// success that links what an earlier build left. Through the toolchain shim, so Linux only.
#include <gtest/gtest.h>

#include <regex>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

#ifndef _WIN32
// A line of what gcc prints for a "#warning": the message, the source line, the caret.
const std::regex kCompilerLine(
    "v\\.c\\([0-9]+\\): warning: #warning .* [0-9]+ \\[-Wcpp\\]|"
    " +[0-9]+ \\| #warning .* [0-9]+|"
    " +\\| +\\^~+");

// One compile or several at once (VEXA_BUILD_JOBS): the same start and end of the output, cut at
// line ends, with the line that counts what was left out between them.
TEST(LodestarBuildOutput, AnErrorAfterPagesOfWarningsFailsTheBuild) {
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(std::string("VEXA_BUILD_JOBS=") + jobs);
        platform_test::ScopedEnv variable("VEXA_BUILD_JOBS", jobs);
        LodestarRunner lodestar;
        lodestar.Ok({"new", "Debug"});
        std::string source;
        for (int i = 0; i < 1500; ++i) {
            source +=
                "#warning this warning is long enough to fill the buffer of the tool output " +
                std::to_string(i) + "\n";
        }
        source += "int version = 2; int broken( {\n";
        ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("v.c"), source));
        lodestar.Ok({"file", "add", "v.c"});

        const LodestarResult result = lodestar.Run({"build"});
        const std::string& output = result.output;
        const std::string end =
            output.substr(output.size() - std::min<std::size_t>(2000, output.size()));
        EXPECT_EQ(result.status, 1) << end;
        const std::size_t cut = output.find("lodestar: output cut after ");
        ASSERT_NE(cut, std::string::npos) << end;
        EXPECT_EQ(output[cut - 1], '\n');
        // The line before the cut is a whole line as the compiler wrote it.
        const std::size_t lineStart = output.rfind('\n', cut - 2) + 1;
        const std::string before = output.substr(lineStart, cut - 1 - lineStart);
        EXPECT_TRUE(std::regex_match(before, kCompilerLine)) << before;
        EXPECT_NE(output.find("error: ", cut), std::string::npos) << end;
        EXPECT_EQ(output.find(" 0 Error(s)"), std::string::npos) << end;
        EXPECT_EQ(output.find("Linking..."), std::string::npos);
    }
}

// An option longer than the system takes for a command line fails the compile at once with that
// reason, instead of a start that fails without one.
TEST(LodestarBuildOutput, ACommandLineTooLongSaysSo) {
    LodestarRunner lodestar;
    lodestar.Ok({"new", "Debug"});
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("v.c"), "int v;\n"));
    lodestar.Ok({"file", "add", "v.c"});
    nlohmann::json project = lodestar.Project();
    const std::string option = "-DX=" + std::string(platform::LongestCommandLine(), 'x');
    for (nlohmann::json& child : project["children"]) {
        for (nlohmann::json& configuration : child["children"]) {
            for (nlohmann::json& section : configuration["children"]) {
                if (section["name"] == "VEXA_CParam") {
                    section["attributes"]["Misc"] = option;
                }
            }
        }
    }
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.ProjectPath(), project.dump(2) + "\n"));
    const LodestarResult result = lodestar.Run({"build"});
    EXPECT_EQ(result.status, 1) << result.output.substr(0, 2000);
    EXPECT_TRUE(Says(result, "mcore-elf-gcc.exe\": the command line is too long ("))
        << result.output.substr(0, 2000);
    EXPECT_FALSE(Says(result, "Linking..."));
}
#endif

}  // namespace
