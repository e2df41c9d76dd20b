// The flags of build, rebuild and compile:
//   -j [N], -jN, --jobs=N, --jobs [N]   N compiles at once (build and rebuild); alone: one per
//                                       processor; more than 64 run as 64, with a warning
//   -v, --verbose                       each command line before it runs
//   --diagnostics=gcc|ide               the tools' diagnostics as GCC prints them, for editors,
//                                       or as the IDE reads them (the default, or
//                                       LODESTAR_DIAGNOSTICS)
#pragma once

#include <optional>
#include <string>
#include <vector>

inline constexpr int kMostJobs = 64;

struct BuildFlags {
    // Compiles at once: none when not asked, 0 for one per processor.
    std::optional<int> jobs;
    bool jobsCapped = false;  // more than kMostJobs were asked for
    std::string jobsAsked;    // as given, for the warning
    bool verbose = false;
    std::optional<bool> gccDiagnostics;  // none: as LODESTAR_DIAGNOSTICS says
};

// The flags of arguments; none with a message in error. withJobs: -j is taken.
std::optional<BuildFlags> ReadBuildFlags(const std::vector<std::string>& arguments, bool withJobs,
                                         std::string& error);

// Whether a diagnostics form names GCC's ("gcc") or the IDE's ("ide"); none for another.
std::optional<bool> IsGccForm(const std::string& form);
