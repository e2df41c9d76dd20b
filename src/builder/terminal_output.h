// What the reference host asks the build for when a person reads it at a terminal, or asks for
// more: each compile's line with the build's progress, and each command line before it runs. The
// IDE sets neither variable, so what its output window shows is unchanged.
#pragma once

#include <string>

#include "config/host_services.h"

// "1": a compile's line is "[3/51] Compiling src\main.c", the count of the build's sources.
inline constexpr const char* kBuildProgressVariable = "VEXA_BUILD_PROGRESS";
// "1": every tool's command line is printed before it runs.
inline constexpr const char* kBuildVerboseVariable = "VEXA_BUILD_VERBOSE";

bool BuildProgressWanted();
bool BuildVerboseWanted();

// Where a compile stands in its build: its place among the build's sources (from 1) and their
// number; 0 of 0 for a compile of its own.
struct BuildProgress {
    int step = 0;
    int total = 0;
};

// The line that announces a compile: the IDE's ("Compiling \"src\main.c\" ...") or, when the
// host asked for it, the progress line ("[3/51] Compiling src\main.c"; "[1/1]" for a compile of
// its own).
std::string CompileLine(const std::string& source, bool assembler, BuildProgress progress);

// Prints a command line that is about to run, when the host asked for it.
void ShowCommandLine(HostServices& host, const std::string& commandLine);
