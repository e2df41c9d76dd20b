// What every build step works with: the model, read only; the host's services; the disk; and what
// the build keeps between the host's calls. The application object owns them all and hands a
// context to the build's entries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "builder/build_paths.h"
#include "builder/build_summary.h"
#include "builder/command_log.h"
#include "builder/terminal_output.h"

#include "config/build_config.h"
#include "config/header_map.h"
#include "config/host_services.h"
#include "platform/concurrent_tools.h"
#include "platform/file_system.h"

// The size of the output buffer of every build step.
inline constexpr int kToolBufferSize = 81920;

// What a build or compile says when the tools are missing.
inline constexpr const char* kToolchainMissingMessage =
    "没有找到需要的VEXA GCC编译工具链，请配置好工具链以后\r\n重新打开工程或创建工程";

// Kept from one build step, and one entry, to the next.
struct BuildState {
    // The recorded prerequisites of the project's sources.
    HeaderMap headers;
    // The project-relative path of the source compiled most recently, whose dependency file the
    // next filtered output reads.
    std::string currentSource;
    // The compiles of the last project build and how long each ran.
    std::vector<CompileTime> compileTimes;
    // The command log of the output folder, read anew by each build and compile.
    CommandLog commands;
    // Where the compile about to start stands in its build (0 of 0 outside a project build).
    BuildProgress progress;
};

struct BuildContext {
    const BuildConfig& model;
    HostServices& host;
    platform::FileSystem& disk;
    BuildState& state;
    // Where compiles run side by side when the build runs several at once; none: one at a time
    // through the host.
    platform::ConcurrentTools* tools = nullptr;
    // Where the build's outputs go, worked out once when it begins (PathsOf).
    std::optional<BuildPaths> paths{};
};
