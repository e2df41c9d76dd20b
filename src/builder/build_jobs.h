// What the environment asks of the project build: how many compiles may run at once
// (VEXA_BUILD_JOBS), and a program that every compile and assemble step runs through
// (VEXA_COMPILER_LAUNCHER), as CMake's <LANG>_COMPILER_LAUNCHER does, so that a compile cache
// (ccache) or a compile farm (distcc, icecc) does the work.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kBuildJobsVariable = "VEXA_BUILD_JOBS";
inline constexpr const char* kCompilerLauncherVariable = "VEXA_COMPILER_LAUNCHER";

// The most compiles that run at once.
inline constexpr int kMostBuildJobs = 64;

// The number of compiles a text asks for: 1 (one after the other, as the IDE has always built)
// for an empty text, anything that is not a number above 0, or 1 itself; at most kMostBuildJobs.
int BuildJobsOf(std::string_view text);
// BuildJobsOf the variable; 1 when it is unset.
int BuildJobs();

// The program that the variable names; empty when it is unset or empty.
std::string CompilerLauncher();

// A compile's command line as it runs: itself; with a launcher, the launcher's name, quoted, a
// blank, and the command line with its paths in the system's own spelling, since the launcher is
// a program of the system that reads them (platform::NativeCommandLine).
std::string LaunchedCommandLine(const std::string& commandLine);
