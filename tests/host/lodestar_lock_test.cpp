// Two lodestar processes on one project: the second waits for the first, saying so once, and
// gives up with a message after the wait; no change is ever lost.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "lodestar_runner.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "project_lock.h"

namespace {

using platform_test::ScopedEnv;
using Strings = std::vector<std::string>;

constexpr const char* kWaiting = "is in use by another lodestar; waiting for it";

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class LodestarLockTest : public testing::Test {
protected:
    void SetUp() override { lodestar.Ok({"new", "Debug"}); }

    // Holds the project's lock as another lodestar would.
    void HoldTheLock() {
        ASSERT_EQ(held.TryLock(ProjectLockPath(lodestar.ProjectPath())),
                  platform::FileLock::Attempt::Locked);
    }

    LodestarRunner lodestar;
    platform::FileLock held;
};

TEST_F(LodestarLockTest, ConcurrentSetsKeepEveryChange) {
    constexpr int kWriters = 10;
    std::vector<LodestarResult> results(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            results[i] =
                lodestar.Run({"set", "project", "Key" + std::to_string(i), std::to_string(i)});
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(results[i].status, 0) << results[i];
        EXPECT_LE(Count(results[i].output, kWaiting), 1u) << results[i];
    }
    const nlohmann::json project = lodestar.Project();
    ASSERT_TRUE(project.is_object()) << lodestar.ProjectText();
    for (int i = 0; i < kWriters; ++i) {
        EXPECT_EQ(AttributeOf(project, "Key" + std::to_string(i)), std::to_string(i));
    }
}

// Another holder keeps the lock for longer than the wait: the command says once that it waits,
// then that nothing was changed, and fails; the project is as it was.
TEST_F(LodestarLockTest, AWaitLongerThanTheTimeoutChangesNothingAndSaysSo) {
    const std::string before = lodestar.ProjectText();
    HoldTheLock();
    ScopedEnv wait(kLockWaitVariable, "0.5");
    const LodestarResult result = lodestar.Run({"set", "project", "Key", "lost?"});
    EXPECT_EQ(result.status, 2) << result;
    EXPECT_EQ(Count(result.output, kWaiting), 1u) << result;
    EXPECT_NE(
        result.output.find("still in use by another lodestar after 0.5 s; nothing was changed"),
        std::string::npos)
        << result;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

// The holder lets go while the command waits: the command then makes its change.
TEST_F(LodestarLockTest, AWaitingCommandMakesItsChangeOnceTheLockIsFree) {
    HoldTheLock();
    LodestarResult result;
    std::thread waiting([&] { result = lodestar.Run({"set", "project", "Key", "applied"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    held.Unlock();
    waiting.join();
    EXPECT_EQ(result.status, 0) << result;
    EXPECT_LE(Count(result.output, kWaiting), 1u) << result;
    EXPECT_EQ(AttributeOf(lodestar.Project(), "Key"), "applied");
}

TEST_F(LodestarLockTest, ABadWaitIsAUsageError) {
    const std::string before = lodestar.ProjectText();
    ScopedEnv wait(kLockWaitVariable, "soon");
    const LodestarResult result = lodestar.Run({"set", "project", "Key", "x"});
    EXPECT_EQ(result.status, 2) << result;
    EXPECT_NE(result.output.find("LODESTAR_LOCK_TIMEOUT must be a number of seconds"),
              std::string::npos)
        << result;
    EXPECT_EQ(lodestar.ProjectText(), before);
}

#ifndef _WIN32
// A set while a build runs: the build holds the lock until it has saved, so the set cannot read
// the project before the build saves it and have its change overwritten. With a short wait it
// fails and says so; with the usual wait it makes its change after the build. The build waits in
// its first user command until the test lets it go on.
TEST_F(LodestarLockTest, ASetDuringABuildIsNeverLost) {
    const std::string started = lodestar.Native("started");
    const std::string go = lodestar.Native("go");
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("main.c"),
                                         "int main(void) { return 0; }\nvoid _start(void) {}\n"));
    lodestar.Ok({"file", "add", "main.c"});
    lodestar.Ok(
        {"set", "config/VEXA_User", "BfB",
         "1,<touch '" + started + "'; while [ ! -e '" + go + "' ]; do sleep 0.01; done>#0,<>"});

    LodestarResult build;
    std::thread building([&] { build = lodestar.Run({"build"}); });
    for (int i = 0; i < 6000 && !platform::PathExists(lodestar.Folder().Inside("started")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(platform::PathExists(lodestar.Folder().Inside("started")));
    LodestarResult refused;
    {
        ScopedEnv wait(kLockWaitVariable, "0.2");
        refused = lodestar.Run({"set", "project", "During", "refused"});
    }
    LodestarResult later;
    std::thread waiting([&] { later = lodestar.Run({"set", "project", "After", "kept"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_TRUE(platform::WriteWholeFile(lodestar.Folder().Inside("go"), ""));
    building.join();
    waiting.join();

    EXPECT_EQ(refused.status, 2) << refused;
    EXPECT_NE(refused.output.find("nothing was changed"), std::string::npos) << refused;
    EXPECT_EQ(later.status, 0) << later;
    const nlohmann::json project = lodestar.Project();
    ASSERT_TRUE(project.is_object()) << lodestar.ProjectText();
    EXPECT_EQ(AttributeOf(project, "After"), "kept");
    EXPECT_EQ(AttributeOf(project, "During"), "");
    EXPECT_NE(build.output.find("Compiling"), std::string::npos) << build;
}
#endif

}  // namespace
