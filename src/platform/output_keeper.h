// What both systems keep of a child's output while they drain its pipe: the first bytes up to a
// limit, the last bytes of the rest up to a tail limit, and the count of everything. Only the
// platform layer includes this.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace platform {

class OutputKeeper {
public:
    // Fills result's output, truncated, tail and outputSize.
    OutputKeeper(ProcessResult& result, std::size_t limit, std::size_t tailLimit);

    // Takes the next piece of the output.
    void Take(const char* data, std::size_t size);
    // Called once the pipe has ended: leaves at most tailLimit bytes in the tail.
    void Finish();

private:
    ProcessResult& result_;
    std::size_t limit_;
    std::size_t tailLimit_;
};

}  // namespace platform
