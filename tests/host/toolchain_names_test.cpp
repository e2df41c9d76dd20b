/*
 * Checks which names are read from a string of toolchain records, and what the caller learns when
 * the store library cannot be loaded.
 */
#include "toolchain_names.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// A '*' ends a record and a '|' ends a field. A record with an empty first field gives no name, so
// "|no name|*C|" yields C alone.
TEST(ToolchainNames, AreTheFirstFieldOfEveryRecord) {
    struct Case {
        const char* records;
        Strings names;
    } const cases[] = {
        {"Vexa GCC|Vexa|4.0.0||Z:\\stage\\bin|", {"Vexa GCC"}},
        {"A|x|*B|y|*", {"A", "B"}},
        {"A|x|*B", {"A", "B"}},
        {"A", {"A"}},
        {"|no name|*C|", {"C"}},
        {"**", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolchainNamesIn(c.records), c.names) << c.records;
    }
}

TEST(ToolchainNames, AStoreThatCannotBeLoadedSaysWhy) {
    std::string error;
    EXPECT_FALSE(ToolchainNames("Z:\\no\\such\\opt\\Toolset.dll", error));
    EXPECT_EQ(error.rfind("cannot load the toolchain store Z:\\no\\such\\opt\\Toolset.dll: ", 0),
              0u)
        << error;
    // Some reason must follow the fixed prefix, but its wording is left open.
    EXPECT_GT(
        error.size(),
        std::string("cannot load the toolchain store Z:\\no\\such\\opt\\Toolset.dll: ").size());
}

}  // namespace
