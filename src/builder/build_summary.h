// The line that ends a build in a terminal: how many files were compiled, in how long, and which
// one took longest. The reference host asks for it (VEXA_BUILD_SUMMARY=1) when its output is a
// terminal; the IDE never does, so what it shows is unchanged.
#pragma once

#include <chrono>
#include <string>
#include <vector>

inline constexpr const char* kBuildSummaryVariable = "VEXA_BUILD_SUMMARY";

// One compile of a build and how long it ran.
struct CompileTime {
    std::string source;  // as the file list names it
    double seconds = 0.0;
};

// The seconds from started until now.
double SecondsSince(std::chrono::steady_clock::time_point started);

// Whether the host asked for the line.
bool BuildSummaryWanted();

// "3 files compiled in 1.4 s (slowest: src\main.c, 0.6 s)" and a line end, with the build's wall
// time; times below a tenth of a second in milliseconds ("32 ms"). Empty when nothing was
// compiled. The first of equally slow files is named.
std::string BuildSummaryLine(const std::vector<CompileTime>& compiles, double wallSeconds);
