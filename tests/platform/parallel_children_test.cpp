// Children side by side: each one's output comes back with its end, the wait gives whichever
// ended, and tools run through MachineTools come back with their output and leave no file behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/child_program.h"
#include "platform/concurrent_tools.h"
#include "platform/output_cut.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "platform/temporary_name.h"
#include "platform/test_folder.h"

namespace {

using platform_test::ChildCommand;
using platform_test::Lines;
using Strings = std::vector<std::string>;

TEST(ParallelChildren, EachOutputComesBackWithItsEndOnce) {
    platform::ParallelChildren children;
    const std::vector<Strings> actions = {
        {"out", "zero", "err", "to the same place", "exit", "3"},
        {"out", "one"},
        {"bytes", "100000", "exit", "7"},
    };
    std::map<int, std::size_t> started;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const platform::Result<int> id = children.Start(ChildCommand(actions[i]), "");
        ASSERT_TRUE(id) << id.Why();
        ASSERT_GE(*id, 0);
        started[*id] = i;
    }
    EXPECT_EQ(children.Running(), 3u);
    const std::uint32_t codes[] = {3, 0, 7};
    std::map<std::size_t, std::string> outputs;
    for (int round = 0; round < 3; ++round) {
        std::optional<platform::ParallelChildren::Ended> ended = children.WaitForAny();
        ASSERT_TRUE(ended);
        ASSERT_EQ(started.count(ended->id), 1u) << ended->id;
        EXPECT_EQ(ended->exitCode, codes[started[ended->id]]);
        outputs[started[ended->id]] = ended->output;
        started.erase(ended->id);
    }
    EXPECT_FALSE(children.WaitForAny());
    EXPECT_EQ(Lines(outputs[0]), (Strings{"zero", "to the same place"}));
    EXPECT_EQ(Lines(outputs[1]), Strings{"one"});
    EXPECT_EQ(outputs[2], platform_test::ChildBytes(100000));
}

// The end of a line that the child writes: its streams are in text mode, which on Windows writes
// a carriage return before each line feed.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

// Children that write far more than a pipe holds, on both streams, beside one that writes nothing:
// none of them waits for its reader for ever, and every byte comes back in the order written.
TEST(ParallelChildren, OutputsLargerThanAPipeComeBackWhole) {
    platform::ParallelChildren children;
    const std::string bytes = platform_test::ChildBytes(1000000);
    std::map<int, Strings> actions;
    for (int i = 0; i < 4; ++i) {
        const Strings child = {"err", "first " + std::to_string(i), "bytes", "1000000",
                               "err", "last " + std::to_string(i),  "exit",  std::to_string(i)};
        const platform::Result<int> id = children.Start(ChildCommand(child), "");
        ASSERT_TRUE(id) << id.Why();
        actions[*id] = child;
    }
    const platform::Result<int> slow = children.Start(ChildCommand({"sleep", "300"}), "");
    ASSERT_TRUE(slow);
    std::vector<int> order;
    while (std::optional<platform::ParallelChildren::Ended> ended = children.WaitForAny()) {
        order.push_back(ended->id);
        if (ended->id == *slow) {
            EXPECT_EQ(ended->output, "");
            continue;
        }
        const std::string i = actions.at(ended->id)[7];
        EXPECT_EQ(ended->exitCode, static_cast<std::uint32_t>(std::stoi(i)));
        EXPECT_EQ(ended->output, "first " + i + kLineEnd + bytes + "last " + i + kLineEnd)
            << ended->output.size();
    }
    EXPECT_EQ(order.size(), 5u);
}

// The child that ends first is reported first, whatever the order of the starts.
TEST(ParallelChildren, TheWaitGivesTheChildThatEndedFirst) {
    platform::ParallelChildren children;
    const platform::Result<int> slow = children.Start(ChildCommand({"sleep", "2000"}), "");
    const platform::Result<int> quick = children.Start(ChildCommand({"exit", "1"}), "");
    ASSERT_TRUE(slow && quick);
    std::optional<platform::ParallelChildren::Ended> ended = children.WaitForAny();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->id, *quick);
    EXPECT_EQ(ended->exitCode, 1u);
    ended = children.WaitForAny();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->id, *slow);
}

// What cannot start gives the system's reason, and nothing runs.
TEST(ParallelChildren, WhatCannotStartGivesItsReason) {
    platform_test::TestFolder folder;
    platform::ParallelChildren children;
    struct Case {
        std::string commandLine;
        std::string folder;
    } const cases[] = {
        {"no-such-program-here", ""},
        {platform::QuoteArgument(folder / "missing.exe"), ""},
        {ChildCommand({"out", "x"}), folder / "missing"},
    };
    for (const Case& c : cases) {
        const platform::Result<int> id = children.Start(c.commandLine, c.folder);
        EXPECT_FALSE(id) << c.commandLine;
        EXPECT_FALSE(id.Why().empty()) << c.commandLine;
#ifndef _WIN32
        EXPECT_NE(id.Why().find("No such file or directory"), std::string::npos) << id.Why();
#endif
    }
    EXPECT_EQ(children.Running(), 0u);
    EXPECT_GE(platform::ProcessorCount(), 1u);
}

#ifndef _WIN32
// A program named without a folder is searched for once for each object and name: a later start
// runs the file found at the first, while a program that was missing is looked for again. A new
// object, as the next build makes, finds what has come onto the search path since, and so does
// a start after the search path has changed.
TEST(ParallelChildren, AProgramIsSearchedForOnceAndAfreshByTheNextObject) {
    namespace fs = std::filesystem;
    platform_test::TestFolder folder;
    const std::string first = platform::NativePath(folder / "first");
    const std::string second = platform::NativePath(folder / "second");
    fs::create_directories(first);
    fs::create_directories(second);
    const std::string name = "vexa-searched-child";
    platform_test::ScopedEnv path(
        "PATH", first + ":" + second + ":" + platform::GetEnv("PATH").value_or("/usr/bin"));
    const auto outputOf = [&](platform::ParallelChildren& children) -> std::string {
        const platform::Result<int> id = children.Start(name + " out second", "");
        if (!id) {
            return "not started: " + id.Why();
        }
        std::optional<platform::ParallelChildren::Ended> ended = children.WaitForAny();
        return ended ? ended->output : "not ended";
    };
    platform::ParallelChildren build;
    EXPECT_EQ(outputOf(build), "not started: No such file or directory");
    fs::copy_file(platform::NativePath(platform_test::ChildPath()), second + "/" + name);
    EXPECT_EQ(outputOf(build), "second\n");
    // An earlier folder of the search path gets a program of the name.
    ASSERT_TRUE(platform::WriteWholeFile(folder / ("first\\" + name), "#!/bin/sh\necho first\n"));
    fs::permissions(first + "/" + name, fs::perms::owner_all);
    EXPECT_EQ(outputOf(build), "second\n");
    platform::ParallelChildren next;
    EXPECT_EQ(outputOf(next), "first\n");
    platform_test::ScopedEnv changed("PATH", second);
    EXPECT_EQ(outputOf(next), "second\n");
}
#endif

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
