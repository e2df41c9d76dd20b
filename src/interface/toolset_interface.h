// The call interface of the host's toolchain store library ("opt\Toolset.dll"): its export
// GetOPTI returns a table of C entry points, of which the plug-in uses four.
#pragma once

#include <cstdint>

// What entry 4 returns: the value text, and the function that releases the block.
struct ToolsetResult {
    const char* text;
    std::uint32_t size;
    void (*release)(ToolsetResult* self);
};

using ToolsetOpen = void* (*)(const char* const* categories, int count);
using ToolsetGet = ToolsetResult* (*)(void* handle, const char* key);
using ToolsetCommit = void (*)();
using ToolsetSet = void (*)(void* handle, const char* key, const char* value);

using GetOptiFunction = void* const* (*)();

constexpr int kToolsetEntryOpen = 0;
constexpr int kToolsetEntryGet = 4;
constexpr int kToolsetEntryCommit = 8;
constexpr int kToolsetEntrySet = 10;
constexpr int kToolsetEntryCount = 11;

inline constexpr const char* kToolsetExport = "GetOPTI";
