// Tools that run side by side, behind an interface so that tests can put tools of their own in
// their place, as FileSystem does for files. MachineTools runs programs through
// ParallelChildren.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform {

class ConcurrentTools {
public:
    struct Ended {
        int id = -1;
        std::uint32_t exitCode = 0;
        // Standard output and standard error; more than the limit asked for is cut to its start
        // and its end within the limit, as the host's RunCommand cuts it (output_cut.h).
        std::string output;
    };

    virtual ~ConcurrentTools() = default;

    // Starts a command line in folder without waiting for it: an id of its own (0 or more), or
    // the reason it cannot be started.
    virtual Result<int> Start(const std::string& commandLine, const std::string& folder) = 0;
    // Waits for whichever started tool ends first and gives what it wrote, cut to at most limit
    // bytes; none when no tool runs.
    virtual std::optional<Ended> WaitForAny(std::size_t limit) = 0;
};

class MachineTools final : public ConcurrentTools {
public:
    Result<int> Start(const std::string& commandLine, const std::string& folder) override;
    std::optional<Ended> WaitForAny(std::size_t limit) override;

private:
    ParallelChildren children_;
};

}  // namespace platform
