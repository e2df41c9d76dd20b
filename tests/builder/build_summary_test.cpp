// The line that ends a build in a terminal.
#include <gtest/gtest.h>

#include "builder/build_summary.h"

namespace {

TEST(BuildSummaryLine, CountsTheCompilesAndNamesTheSlowest) {
    EXPECT_EQ(BuildSummaryLine(
                  {{"src\\main.c", 0.61}, {"src\\led.c", 0.2}, {"src\\startup.s", 0.6}}, 1.4),
              "3 files compiled in 1.4 s (slowest: src\\main.c, 0.6 s)\r\n");
    EXPECT_EQ(BuildSummaryLine({{"src\\源 文件.c", 2.04}}, 2.31),
              "1 file compiled in 2.3 s (slowest: src\\源 文件.c, 2.0 s)\r\n");
    // On a tie the first file listed is named.
    EXPECT_EQ(BuildSummaryLine({{"a.c", 0.3}, {"b.c", 0.3}}, 0.32),
              "2 files compiled in 0.3 s (slowest: a.c, 0.3 s)\r\n");
    EXPECT_EQ(BuildSummaryLine({{"a.c", 0.032}}, 0.094),
              "1 file compiled in 94 ms (slowest: a.c, 32 ms)\r\n");
    // Without compiles there is no line at all, whatever the total time.
    EXPECT_EQ(BuildSummaryLine({}, 0.5), "");
}

}  // namespace
