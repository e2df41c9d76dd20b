#include "build_flags.h"

#include <gtest/gtest.h>

namespace {

using Arguments = std::vector<std::string>;

TEST(BuildFlags, EverySpellingOfJobs) {
    struct Case {
        Arguments arguments;
        std::optional<int> jobs;  // 0: one per processor
        bool capped;
    } const cases[] = {
        {{}, std::nullopt, false},   {{"-j8"}, 8, false},
        {{"-j", "8"}, 8, false},     {{"--jobs=8"}, 8, false},
        {{"--jobs", "8"}, 8, false}, {{"-j"}, 0, false},
        {{"--jobs"}, 0, false},      {{"-j", "-v"}, 0, false},
        {{"-j", "64"}, 64, false},   {{"-j", "65"}, 64, true},
        {{"--jobs=1000"}, 64, true}, {{"-j99999999999999999999"}, 64, true},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<BuildFlags> flags = ReadBuildFlags(c.arguments, true, error);
        ASSERT_TRUE(flags) << error;
        EXPECT_EQ(flags->jobs, c.jobs) << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(flags->jobsCapped, c.capped);
    }
}

TEST(BuildFlags, RefusesWhatIsNoNumberOfCompilesAndUnknownWords) {
    const Arguments cases[] = {
        {"-j", "0"},
        {"-j0"},
        {"--jobs=0"},
        {"-j", "-3"},
        {"-j", "x"},
        {"--jobs=x"},
        {"-j", "2.5"},
        {"--jobs="},
        {"-x"},
        {"--verbos"},
        {"--diagnostics=clang"},
        {"8"},
    };
    for (const Arguments& arguments : cases) {
        std::string error;
        EXPECT_FALSE(ReadBuildFlags(arguments, true, error)) << arguments.back();
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(ReadBuildFlags({"-j", "4"}, false, error)) << "compile takes no -j";
    EXPECT_FALSE(ReadBuildFlags({"--verbos"}, true, error));
    EXPECT_EQ(error, "unknown argument \"--verbos\"; did you mean '--verbose'?");
}

TEST(BuildFlags, VerboseAndDiagnostics) {
    std::string error;
    std::optional<BuildFlags> flags =
        ReadBuildFlags({"-v", "--diagnostics=gcc", "-j", "2"}, true, error);
    ASSERT_TRUE(flags) << error;
    EXPECT_TRUE(flags->verbose);
    EXPECT_EQ(flags->gccDiagnostics, true);
    EXPECT_EQ(flags->jobs, 2);
    flags = ReadBuildFlags({"--verbose", "--diagnostics=ide"}, false, error);
    ASSERT_TRUE(flags) << error;
    EXPECT_TRUE(flags->verbose);
    EXPECT_EQ(flags->gccDiagnostics, false);
}

}  // namespace
