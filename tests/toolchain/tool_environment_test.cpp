/*
 * Checks how the compiler's folders are added to a search path, first on plain strings and then on
 * the process's own environment. PrepareToolEnvironment changes the real Path variable, so the
 * tests that call it save the value first and put it back at the end.
 */
#include "toolchain/tool_environment.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

const std::string kTools = "c:\\gcc\\bin";
// The folders derived from c:\gcc\bin, in the order they are appended, each closed by a semicolon.
const std::string kAll =
    "c:\\gcc\\libexec\\gcc\\mcore-elf\\4.0.0;c:\\gcc\\mcore-elf\\bin;c:\\gcc\\bin;";

TEST(ToolEnvironment, AppendsOnlyTheMissingFolders) {
    EXPECT_EQ(ExtendedToolPath("c:\\win", kTools), "c:\\win;" + kAll);
    EXPECT_EQ(ExtendedToolPath("c:\\win;", kTools), "c:\\win;" + kAll);
    // The bin folder is already there, so only the other two are added and it keeps its place at
    // the front.
    EXPECT_EQ(
        ExtendedToolPath("c:\\gcc\\bin;c:\\win", kTools),
        "c:\\gcc\\bin;c:\\win;c:\\gcc\\libexec\\gcc\\mcore-elf\\4.0.0;c:\\gcc\\mcore-elf\\bin;");
    EXPECT_EQ(ExtendedToolPath("x;" + kAll, kTools), "x;" + kAll);
}

// "Path" is taken whole, however long, and never comes back cut or garbled.
TEST(ToolEnvironment, LongPathIsExtendedWhole) {
    std::string saved = platform::GetEnv("Path").value_or("");
    std::string longPath(5000, 'p');
    platform::SetEnv("Path", longPath);
    PrepareToolEnvironment(kTools);
    EXPECT_EQ(platform::GetEnv("Path").value_or(""), longPath + ";" + kAll);
    platform::SetEnv("Path", saved);
}

TEST(ToolEnvironment, UnsetPathStaysUnsetAndCygwinKeepsItsValue) {
    std::optional<std::string> saved = platform::GetEnv("Path");
    platform::UnsetEnv("Path");
    platform::SetEnv("CYGWIN", "tty");
    PrepareToolEnvironment(kTools);
    EXPECT_FALSE(platform::GetEnv("Path").has_value());
    EXPECT_EQ(platform::GetEnv("CYGWIN").value_or(""), "tty");
    // If Path was not set at the start, leaving it unset already restores it.
    if (saved) {
        platform::SetEnv("Path", *saved);
    }
}

}  // namespace
