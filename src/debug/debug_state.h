// What the debug launch keeps for the whole time the plug-in is loaded: the interface block that
// the launch record points to, and the count of launch-parameter calls.
#pragma once

#include <cstdint>

#include "interface/debug_launch_record.h"

struct DebugState {
    // GetInterface fills its entries and its version.
    DebugInterfaceBlock block{};
    // How many times GetDebugParameters has been called (it stops counting at the largest
    // value). The first call skips the check for missing debug information.
    std::uint32_t parameterCalls = 0;
};
