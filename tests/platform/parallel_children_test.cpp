// Children side by side: each writes into its own file, the wait gives whichever ended, and tools
// run through MachineTools come back with their output and leave no file behind.
#include <gtest/gtest.h>

#include <map>

#include "platform/child_program.h"
#include "platform/concurrent_tools.h"
#include "platform/output_cut.h"
#include "platform/platform.h"
#include "platform/temporary_name.h"
#include "platform/test_folder.h"

namespace {

using platform_test::ChildCommand;
using platform_test::Lines;
using Strings = std::vector<std::string>;

TEST(ParallelChildren, EachWritesItsOwnFileAndEveryEndIsReportedOnce) {
    platform_test::TestFolder folder;
    platform::ParallelChildren children;
    const std::vector<Strings> actions = {
        {"out", "zero", "err", "to the same file", "exit", "3"},
        {"out", "one"},
        {"bytes", "100000", "exit", "7"},
    };
    std::map<int, std::size_t> started;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const platform::Result<int> id = children.Start(
            ChildCommand(actions[i]), "", folder / ("out" + std::to_string(i) + ".txt"));
        ASSERT_TRUE(id) << id.Why();
        ASSERT_GE(*id, 0);
        started[*id] = i;
    }
    EXPECT_EQ(children.Running(), 3u);
    const std::uint32_t codes[] = {3, 0, 7};
    for (int round = 0; round < 3; ++round) {
        int id = -1;
        std::uint32_t exitCode = 99;
        ASSERT_TRUE(children.WaitForAny(id, exitCode));
        ASSERT_EQ(started.count(id), 1u) << id;
        EXPECT_EQ(exitCode, codes[started[id]]);
        started.erase(id);
    }
    int id = -1;
    std::uint32_t exitCode = 0;
    EXPECT_FALSE(children.WaitForAny(id, exitCode));
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(folder / "out0.txt", text));
    EXPECT_EQ(Lines(text), (Strings{"zero", "to the same file"}));
    ASSERT_TRUE(platform::ReadWholeFile(folder / "out2.txt", text));
    EXPECT_EQ(text.size(), 100000u);
}

// The child that ends first is reported first, whatever the order of the starts.
TEST(ParallelChildren, TheWaitGivesTheChildThatEndedFirst) {
    platform_test::TestFolder folder;
    platform::ParallelChildren children;
    const platform::Result<int> slow =
        children.Start(ChildCommand({"sleep", "2000"}), "", folder / "slow.txt");
    const platform::Result<int> quick =
        children.Start(ChildCommand({"exit", "1"}), "", folder / "quick.txt");
    ASSERT_TRUE(slow && quick);
    int id = -1;
    std::uint32_t exitCode = 0;
    ASSERT_TRUE(children.WaitForAny(id, exitCode));
    EXPECT_EQ(id, *quick);
    EXPECT_EQ(exitCode, 1u);
    ASSERT_TRUE(children.WaitForAny(id, exitCode));
    EXPECT_EQ(id, *slow);
}

// What cannot start gives the system's reason, and nothing runs.
TEST(ParallelChildren, WhatCannotStartGivesItsReason) {
    platform_test::TestFolder folder;
    platform::ParallelChildren children;
    struct Case {
        std::string commandLine;
        std::string folder;
        std::string outputFile;
    } const cases[] = {
        {"no-such-program-here", "", folder / "a.txt"},
        {ChildCommand({"out", "x"}), "", folder / R"(missing\a.txt)"},
        {ChildCommand({"out", "x"}), folder / "missing", folder / "b.txt"},
    };
    for (const Case& c : cases) {
        const platform::Result<int> id = children.Start(c.commandLine, c.folder, c.outputFile);
        EXPECT_FALSE(id) << c.commandLine;
        EXPECT_FALSE(id.Why().empty()) << c.commandLine;
#ifndef _WIN32
        EXPECT_NE(id.Why().find("No such file or directory"), std::string::npos) << id.Why();
#endif
    }
    EXPECT_EQ(children.Running(), 0u);
    EXPECT_GE(platform::ProcessorCount(), 1u);
}

TEST(MachineTools, OutputsComeBackCutToTheLimitAndTheirFilesGo) {
    platform::MachineTools tools;
    const platform::Result<int> small = tools.Start(ChildCommand({"out", "small"}), "");
    const platform::Result<int> large =
        tools.Start(ChildCommand({"bytes", "5000", "exit", "2"}), "");
    ASSERT_TRUE(small && large);
    EXPECT_FALSE(tools.Start("no-such-program-here", ""));
    std::map<int, platform::ConcurrentTools::Ended> ended;
    while (auto one = tools.WaitForAny(1000)) {
        ended[one->id] = *one;
    }
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(Lines(ended[*small].output), Strings{"small"});
    EXPECT_EQ(ended[*small].exitCode, 0u);
    // The start and the end, as the host's RunCommand cuts an output.
    const std::string all = platform_test::ChildBytes(5000);
    EXPECT_EQ(ended[*large].output, platform::CutOutput(all, "", all.size(), 1000));
    EXPECT_LE(ended[*large].output.size(), 1000u);
    EXPECT_TRUE(
        all.ends_with(ended[*large].output.substr(ended[*large].output.find("follow\n") + 7)));
    EXPECT_EQ(ended[*large].exitCode, 2u);
#ifndef _WIN32
    // Under Wine the console host of an ended child keeps its handles a while longer, and a file
    // removed meanwhile stays listed until then; on Linux it is gone at once.
    // Only this process's own: another test program's files may come and go meanwhile.
    for (const std::string& entry : platform::ListFolder(platform::TempFolder())) {
        EXPECT_NE(platform::TemporaryNameOwner(entry, "vexa-tool-output"),
                  platform::CurrentProcessId())
            << entry << " in " << platform::TempFolder();
    }
#endif
}

}  // namespace
