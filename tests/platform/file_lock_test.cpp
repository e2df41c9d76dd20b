// The lock between processes: one holder at a time, in this process or another; freed by Unlock,
// by the end of the holder and by its crash; the lock file stays; a planted link is refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/child_program.h"
#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

using Attempt = platform::FileLock::Attempt;
using platform_test::ChildCommand;
using platform_test::Lines;
using Strings = std::vector<std::string>;

class FileLockTest : public ::testing::Test {
protected:
    // What the child program says when it tries the lock, then does the actions that follow.
    Strings ChildTries(const Strings& after = {}) const {
        Strings arguments{"lock", lockFile};
        arguments.insert(arguments.end(), after.begin(), after.end());
        const platform::ProcessResult result =
            platform::RunCaptured(ChildCommand(arguments), "", 1000);
        EXPECT_TRUE(result.started);
        return Lines(result.output);
    }

    platform_test::TestFolder folder;
    const std::string lockFile = folder / "demo.prj.lock";
};

TEST_F(FileLockTest, OneHolderAtATimeWithinTheProcess) {
    platform::FileLock first;
    platform::FileLock second;
    std::string why;
    ASSERT_EQ(first.TryLock(lockFile, &why), Attempt::Locked) << why;
    EXPECT_TRUE(first.Locked());
    EXPECT_EQ(second.TryLock(lockFile), Attempt::Busy);
    EXPECT_FALSE(second.Locked());

    first.Unlock();
    EXPECT_FALSE(first.Locked());
    EXPECT_EQ(second.TryLock(lockFile), Attempt::Locked);
    EXPECT_EQ(first.TryLock(lockFile), Attempt::Busy);
    EXPECT_TRUE(platform::IsFile(lockFile)) << "the lock file stays while it is used";
}

TEST_F(FileLockTest, OneHolderAtATimeBetweenProcesses) {
    {
        platform::FileLock held;
        ASSERT_EQ(held.TryLock(lockFile), Attempt::Locked);
        EXPECT_EQ(ChildTries(), Strings{"busy"});
    }
    EXPECT_EQ(ChildTries(), Strings{"locked"}) << "free once the holder unlocked";
}

// A holder that ends, normally or by a crash, leaves no lock behind; the lock file stays, so
// that two processes never lock two files of one name.
TEST_F(FileLockTest, TheEndOfTheHolderFreesTheLock) {
    const Strings endings[] = {{"exit", "0"}, {"abort"}};
    for (const Strings& ending : endings) {
        EXPECT_EQ(ChildTries(ending), Strings{"locked"}) << ending[0];
        platform::FileLock lock;
        EXPECT_EQ(lock.TryLock(lockFile), Attempt::Locked) << ending[0];
        EXPECT_TRUE(platform::IsFile(lockFile));
    }
}

TEST_F(FileLockTest, ALockFileThatCannotBeMadeFailsWithTheReason) {
    platform::FileLock lock;
    std::string why;
    EXPECT_EQ(lock.TryLock(folder / R"(missing\demo.prj.lock)", &why), Attempt::Failed);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(lock.Locked());
}

TEST_F(FileLockTest, AnotherLockFileIsAnotherLock) {
    platform::FileLock first;
    platform::FileLock second;
    ASSERT_EQ(first.TryLock(lockFile), Attempt::Locked);
    EXPECT_EQ(second.TryLock(folder / "other.prj.lock"), Attempt::Locked);
}

#ifndef _WIN32
// A link planted in the lock file's place would make the lock create or hold a file elsewhere.
TEST_F(FileLockTest, ALinkInThePlaceOfTheLockFileIsRefused) {
    const std::string victim = folder / "victim";
    std::filesystem::create_symlink(platform::NativePath(victim), platform::NativePath(lockFile));
    platform::FileLock lock;
    std::string why;
    EXPECT_EQ(lock.TryLock(lockFile, &why), Attempt::Failed);
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(platform::PathExists(victim));
}
#endif

}  // namespace
