// The process-wide values of the debug launch: the interface block that the launch record points
// to, the count of launch-parameter calls, and the registry of target drivers.
#pragma once

#include <cstdint>

#include "debug/debug_launch_record.h"
#include "debug/target_driver_registry.h"

// Lives as long as the plug-in; GetInterface fills its entries and its version.
extern DebugInterfaceBlock g_debugInterfaceBlock;

// How many times GetDebugParameters has been called in this process (it stops counting at the
// largest value). The first call skips the check for missing debug information.
extern std::uint32_t g_debugParameterCalls;

// Builds the process's driver registry anew: opens (or creates) its keys and says so when it
// cannot. The plug-in does this when the host first takes its table.
TargetDriverRegistry& OpenDriverRegistry();
// The process's driver registry, built by the first call when nothing built it before.
TargetDriverRegistry& DriverRegistry();
