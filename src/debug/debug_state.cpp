/*
 * Holds one driver registry for the process, created on first use.
 */
#include "debug/debug_state.h"

#include <optional>

DebugInterfaceBlock g_debugInterfaceBlock{};
std::uint32_t g_debugParameterCalls = 0;

namespace {

std::optional<TargetDriverRegistry>& Registry() {
    static std::optional<TargetDriverRegistry> registry;
    return registry;
}

}  // namespace

TargetDriverRegistry& OpenDriverRegistry() {
    // Destroys any earlier registry first, so references into it become invalid.
    return Registry().emplace();
}

TargetDriverRegistry& DriverRegistry() {
    std::optional<TargetDriverRegistry>& registry = Registry();
    return registry ? *registry : registry.emplace();
}
