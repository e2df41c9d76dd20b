// A compile whose output is larger than the plug-in's buffer, with the error at its end: the end
// reaches the plug-in, so the error is shown and counted and the build fails, instead of a
// success that links what an earlier build left. Through the toolchain shim, so Linux only.
#include <gtest/gtest.h>

#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

#ifndef _WIN32
TEST(LodestarBuildOutput, AnErrorAfterPagesOfWarningsFailsTheBuild) {
    LodestarRunner lodestar;
    lodestar.Ok({"new", "Debug"});
    std::string source;
    for (int i = 0; i < 1500; ++i) {
        source += "#warning this warning is long enough to fill the buffer of the tool output " +
                  std::to_string(i) + "\n";
    }
    source += "int version = 2; int broken( {\n";
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("v.c"), source));
    lodestar.Ok({"file", "add", "v.c"});

    const LodestarResult result = lodestar.Run({"build"});
    EXPECT_EQ(result.status, 1) << result.output.substr(result.output.size() - 2000);
    EXPECT_NE(result.output.find("lodestar: output cut after "), std::string::npos);
    EXPECT_NE(result.output.find("error: "), std::string::npos);
    EXPECT_EQ(result.output.find(" 0 Error(s)"), std::string::npos)
        << result.output.substr(result.output.size() - 2000);
    EXPECT_EQ(result.output.find("Linking..."), std::string::npos);
}
#endif

}  // namespace
