/*
 * Guards a project with a lock file, polling for it within a time limit. LockWaitSeconds turns the
 * environment setting into that limit, and LockProject retries on the path from ProjectLockPath
 * until it succeeds, fails or runs out of time. The lock itself lives in the caller's FileLock.
 */
#include "project_lock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "console.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFirstPause = std::chrono::milliseconds(10);
constexpr auto kLongestPause = std::chrono::milliseconds(100);

// to_string writes six decimals: 0.500000 becomes "0.5 s", and 300.000000 becomes "300." and then
// "300 s". The point stops the trimming, so the zeros of 300 survive.
std::string Seconds(double seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text + " s";
}

}  // namespace

std::string ProjectLockPath(const std::string& projectFile) {
    return platform::FinalFilePath(projectFile) + ".lock";
}

std::optional<double> LockWaitSeconds(std::string& error) {
    std::optional<std::string> text = platform::GetEnv(kLockWaitVariable);
    if (!text) {
        return kDefaultLockWaitSeconds;
    }
    char* end = nullptr;
    const double seconds = std::strtod(text->c_str(), &end);
    // An empty value needs its own test, because strtod then stops at the end of the text as it
    // does after a good number. strtod also accepts "inf" and "nan", which isfinite refuses.
    if (text->empty() || end != text->c_str() + text->size() || !std::isfinite(seconds) ||
        seconds < 0) {
        error =
            std::string(kLockWaitVariable) + " must be a number of seconds, not \"" + *text + "\"";
        return std::nullopt;
    }
    return seconds;
}

bool LockProject(platform::FileLock& lock, const std::string& projectFile, const std::string& shown,
                 double waitSeconds, std::string& error) {
    const std::string lockPath = ProjectLockPath(projectFile);
    const Clock::time_point deadline =
        Clock::now() +
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(waitSeconds));
    // Counted in the clock's finer unit, the pause can grow by half without rounding to whole
    // milliseconds: 10, 15, 22.5 and so on up to 100.
    auto pause = std::chrono::duration_cast<Clock::duration>(kFirstPause);
    bool told = false;
    for (;;) {
        std::string why;
        switch (lock.TryLock(lockPath, &why)) {
            case platform::FileLock::Attempt::Locked:
                return true;
            case platform::FileLock::Attempt::Failed:
                error = shown + ": cannot lock the project through " + lockPath + ": " + why;
                return false;
            case platform::FileLock::Attempt::Busy:
                break;
        }
        const Clock::time_point now = Clock::now();
        // Tested after the attempt, so a wait of 0 still tries once.
        if (now >= deadline) {
            error = shown + " is still in use by another lodestar after " + Seconds(waitSeconds) +
                    "; nothing was changed (" + kLockWaitVariable + " sets how long to wait)";
            return false;
        }
        if (!told) {
            PrintMessage(shown + " is in use by another lodestar; waiting for it (at most " +
                         Seconds(waitSeconds) + ")");
            told = true;
        }
        // The last sleep is cut to the time left, so one more attempt follows at about the
        // deadline.
        std::this_thread::sleep_for(std::min(pause, deadline - now));
        pause = std::min(pause * 3 / 2, std::chrono::duration_cast<Clock::duration>(kLongestPause));
    }
}
