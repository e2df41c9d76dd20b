// The example built with several compiles at once, and through Debian's ccache as the compiler
// launcher, by the staged host, plug-in and toolchain shim.
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/e2e_project.h"
#include "platform/scoped_env.h"

namespace {

using ::testing::HasSubstr;

class BlinkyE2eTest : public testing::Test {
protected:
    void SetUp() override {
        CopyTree(ExamplesFolder() + "\\blinky", blinky);
        LodestarResult ringbuf = Lodestar(blinky + "\\ringbuf\\ringbuf.prj", {"build"});
        ASSERT_EQ(ringbuf.status, 0) << ringbuf;
    }

    LodestarResult Lodestar(const std::string& project, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), platform::NativePath(project));
        return runner.RunRaw(arguments);
    }

    // The image, its conversions and the map after a rebuild with these arguments.
    std::map<std::string, std::string> Rebuild(const std::vector<std::string>& jobs,
                                               std::string& output) {
        std::vector<std::string> arguments{"rebuild"};
        arguments.insert(arguments.end(), jobs.begin(), jobs.end());
        LodestarResult result = Lodestar(blinky + "\\blinky.prj", arguments);
        EXPECT_EQ(result.status, 0) << result;
        output = result.output;
        std::map<std::string, std::string> files;
        for (const char* name : {"blinky.elf", "blinky.hex", "blinky.eep", "blinky.map"}) {
            EXPECT_TRUE(platform::ReadWholeFile(blinky + "\\Debug\\" + name, files[name])) << name;
        }
        return files;
    }

    LodestarRunner runner;
    std::string blinky = runner.Folder().Inside("blinky");
};

TEST_F(BlinkyE2eTest, FourCompilesAtOnceGiveTheSameImagesAndOutputAsOne) {
    std::string one;
    const auto sequential = Rebuild({"-j", "1"}, one);
    std::string four;
    const auto parallel = Rebuild({"-j", "4"}, four);
    EXPECT_EQ(parallel, sequential);
    EXPECT_EQ(four, one);
    std::string all;
    EXPECT_EQ(Rebuild({"-j"}, all), sequential);
    EXPECT_EQ(all, one);
    EXPECT_EQ(Lodestar(blinky + "\\blinky.prj", {"build", "-j", "0"}).status, 2);
}

// A compile whose diagnostics fill several pipe buffers and more than the plug-in's buffer holds,
// beside compiles that print nothing: the parallel rebuild shows what the one-at-a-time rebuild
// shows, its start and its end, cut in the same place, with the same counts.
TEST_F(BlinkyE2eTest, ACompileThatPrintsMoreThanAPipeHoldsShowsAsWithOneCompile) {
    std::string source;
    ASSERT_TRUE(platform::ReadWholeFile(blinky + "\\src\\led.c", source));
    for (int i = 0; i < 3000; ++i) {
        source += "static int unused_" + std::to_string(i) + ";\n";
    }
    ASSERT_TRUE(platform::WriteWholeFile(blinky + "\\src\\led.c", source));
    std::string one;
    const auto sequential = Rebuild({"-j", "1"}, one);
    std::string four;
    EXPECT_EQ(Rebuild({"-j", "4"}, four), sequential);
    EXPECT_EQ(four, one);
    // The compiler reports the last declaration first.
    EXPECT_THAT(one, HasSubstr("unused_2999"));
    EXPECT_THAT(one, HasSubstr("unused_0"));
    EXPECT_THAT(one, HasSubstr("output cut after"));
}

// The second rebuild's compiles are served from ccache's cache: its statistics count a hit for
// each C source (the assembler is no compiler that ccache caches).
TEST_F(BlinkyE2eTest, ASecondRebuildThroughCcacheIsServedFromItsCache) {
    ASSERT_EQ(platform::RunCaptured("ccache --version", "", 1000).exitCode, 0u)
        << "ccache is not installed: tools/install-deps.sh installs it";
    platform_test::ScopedEnv cache("CCACHE_DIR",
                                   platform::NativePath(runner.Folder().Inside("cache")));
    platform_test::ScopedEnv launcher("VEXA_COMPILER_LAUNCHER", "ccache");
    ASSERT_EQ(platform::RunCaptured("ccache -z", "", 1000).exitCode, 0u);
    std::string first;
    const auto uncached = Rebuild({"-j", "4"}, first);
    std::string second;
    EXPECT_EQ(Rebuild({"-j", "4"}, second), uncached);
    EXPECT_EQ(second, first);
    const std::string statistics = platform::RunCaptured("ccache --print-stats", "", 100000).output;
    EXPECT_THAT(statistics, HasSubstr("direct_cache_hit\t2\n")) << statistics;
    EXPECT_THAT(statistics, HasSubstr("cache_miss\t2\n")) << statistics;
}

}  // namespace
