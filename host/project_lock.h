// The lock that lets one lodestar at a time change a project: a lock file beside the project file
// ("demo.prj.lock"), held for the whole command from before the project is read until after it is
// saved, so that no change of another lodestar is read stale and overwritten. A second lodestar
// waits for the first, saying so once, and gives up with a message after a while.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

// How long a lodestar waits for another one by default, and the variable that sets it (seconds,
// fractions allowed; 0 tries once).
inline constexpr double kDefaultLockWaitSeconds = 300;
inline constexpr const char* kLockWaitVariable = "LODESTAR_LOCK_TIMEOUT";

// The lock file of a project file (host form). It lies beside the file that a symbolic link
// names, so that every name of one project shares one lock.
std::string ProjectLockPath(const std::string& projectFile);

// The wait that kLockWaitVariable sets, or the default; none with a message in error when the
// variable holds no number of seconds.
std::optional<double> LockWaitSeconds(std::string& error);

// Takes the lock of projectFile into lock. While another process holds it, prints once that this
// one waits, and tries again until the lock is free or waitSeconds have passed. False with a
// message in error that names the project as shown.
bool LockProject(platform::FileLock& lock, const std::string& projectFile, const std::string& shown,
                 double waitSeconds, std::string& error);
