// Tools that run side by side, behind an interface so that tests can put tools of their own in
// their place, as FileSystem does for files. MachineTools runs programs through
// ParallelChildren, each child writing into a temporary file of its own that is read and removed
// when it ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

class ConcurrentTools {
public:
    struct Ended {
        int id = -1;
        std::uint32_t exitCode = 0;
        std::string output;  // standard output and standard error, at most the limit asked for
    };

    virtual ~ConcurrentTools() = default;

    // Starts a command line in folder without waiting for it: an id of its own (0 or more), or
    // -1 when it cannot be started.
    virtual int Start(const std::string& commandLine, const std::string& folder) = 0;
    // Waits for whichever started tool ends first and gives at most limit bytes of what it
    // wrote; none when no tool runs.
    virtual std::optional<Ended> WaitForAny(std::size_t limit) = 0;
};

class MachineTools final : public ConcurrentTools {
public:
    MachineTools() = default;
    ~MachineTools() override;
    int Start(const std::string& commandLine, const std::string& folder) override;
    std::optional<Ended> WaitForAny(std::size_t limit) override;

private:
    ParallelChildren children_;
    std::map<int, std::string> outputFiles_;
};

}  // namespace platform
