// A program in the background: it runs until it is stopped by its process id, or is only waited
// for when it ended by itself, and it never outlives the object that started it.
#include <gtest/gtest.h>

#include <thread>

#include "platform/child_program.h"
#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

using platform_test::ChildCommand;

#ifdef _WIN32
constexpr std::uint32_t kStopped = 1;  // TerminateProcess's exit code
#else
constexpr std::uint32_t kStopped = 128 + 15;  // SIGTERM
#endif

TEST(BackgroundProcess, RunsUntilItIsStoppedByItsProcessId) {
    platform_test::TestFolder folder;
    platform::BackgroundProcess server;
    EXPECT_FALSE(server.Running());
    EXPECT_EQ(server.Stop(), std::nullopt);
    ASSERT_TRUE(server.Start(ChildCommand({"sleep", "600000"}), "", folder / "log.txt"));
    EXPECT_NE(server.ProcessId(), 0u);
    EXPECT_NE(server.ProcessId(), platform::CurrentProcessId());
    EXPECT_FALSE(server.Start(ChildCommand({"exit", "0"}), "", folder / "other.txt"));
    EXPECT_TRUE(server.Running());
    EXPECT_EQ(server.Stop(), kStopped);
    EXPECT_FALSE(server.Running());
    EXPECT_EQ(server.Stop(), kStopped);
    EXPECT_TRUE(platform::IsFile(folder / "log.txt"));
    EXPECT_FALSE(platform::PathExists(folder / "other.txt"));
}

TEST(BackgroundProcess, OneThatEndsByItselfIsWaitedForAndItsOutputKept) {
    platform_test::TestFolder folder;
    platform::BackgroundProcess quick;
    ASSERT_TRUE(quick.Start(ChildCommand({"out", "said", "err", "and this", "exit", "3"}), "",
                            folder / "log.txt"));
    while (quick.Running()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(quick.Stop(), 3u);
    std::string log;
    ASSERT_TRUE(platform::ReadWholeFile(folder / "log.txt", log));
    EXPECT_EQ(platform_test::Lines(log), (std::vector<std::string>{"said", "and this"}));

    // Started again, it runs anew; going out of scope stops it.
    ASSERT_TRUE(quick.Start(ChildCommand({"sleep", "600000"}), "", folder / "again.txt"));
    EXPECT_TRUE(quick.Running());
}

TEST(BackgroundProcess, WhatCannotStartIsRefused) {
    platform_test::TestFolder folder;
    platform::BackgroundProcess none;
    EXPECT_FALSE(none.Start("no-such-program-here", "", folder / "a.txt"));
    EXPECT_FALSE(none.Start(ChildCommand({"out", "x"}), "", folder / R"(missing\a.txt)"));
    EXPECT_FALSE(none.Running());
    EXPECT_EQ(none.ProcessId(), 0u);
}

}  // namespace
