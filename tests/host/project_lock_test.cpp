// The wait for the project's lock, in the host's own process: how long, what it says, and that it
// says so once.
#include "project_lock.h"

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "scratch_folder.h"

namespace {

using platform_test::ScopedEnv;

TEST(LockWait, ComesFromTheVariableOrTheDefault) {
    struct Case {
        std::optional<std::string> value;
        std::optional<double> seconds;
    } const cases[] = {
        {std::nullopt, kDefaultLockWaitSeconds},
        {"0", 0.0},
        {"2.5", 2.5},
        {"600", 600.0},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"5s", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedEnv variable(kLockWaitVariable, c.value);
        std::string error;
        EXPECT_EQ(LockWaitSeconds(error), c.seconds) << c.value.value_or("(unset)");
        EXPECT_EQ(error.empty(), c.seconds.has_value()) << error;
    }
}

TEST(ProjectLockPath, LiesBesideTheProjectFile) {
    EXPECT_EQ(ProjectLockPath("Z:\\work\\demo.prj"), "Z:\\work\\demo.prj.lock");
}

// Another holder has the lock for longer than the wait: one line says that this one waits, and
// the failure says that nothing was changed.
TEST(LockProject, WaitsOnceSayingSoThenGivesUp) {
    ScratchFolder folder;
    const std::string project = folder.Inside("demo.prj");
    platform::FileLock other;
    ASSERT_EQ(other.TryLock(ProjectLockPath(project)), platform::FileLock::Attempt::Locked);

    platform::FileLock lock;
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LockProject(lock, project, "demo.prj", 0.3, error));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "lodestar: demo.prj is in use by another lodestar; waiting for it (at most 0.3 s)\n");
    EXPECT_EQ(error,
              "demo.prj is still in use by another lodestar after 0.3 s; nothing was changed "
              "(LODESTAR_LOCK_TIMEOUT sets how long to wait)");
    EXPECT_FALSE(lock.Locked());

    other.Unlock();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LockProject(lock, project, "demo.prj", 0, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a free lock is taken silently";
    EXPECT_TRUE(lock.Locked());
}

TEST(LockProject, ALockFileThatCannotBeMadeSaysWhy) {
    ScratchFolder folder;
    platform::FileLock lock;
    std::string error;
    EXPECT_FALSE(LockProject(lock, folder.Inside("missing\\demo.prj"), "demo.prj", 10, error));
    EXPECT_EQ(error.rfind("demo.prj: cannot lock the project through ", 0), 0u) << error;
}

}  // namespace
