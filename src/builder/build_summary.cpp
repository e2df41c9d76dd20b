/*
 * Times compiles and words the closing line from the results. SecondsSince measures on the steady
 * clock, which changes to the system time do not move, and BuildSummaryLine searches the collected
 * CompileTime records for the slowest.
 */
#include "builder/build_summary.h"

#include <cstdio>

#include "platform/platform.h"

namespace {

// "1.4 s", or "32 ms" below a tenth of a second, where a tenth would show nothing.
std::string Duration(double seconds) {
    char text[32];
    // One decimal rounds up to 0.1 from about here: 0.096 prints as "0.1 s", 0.094 as "94 ms".
    if (seconds < 0.095) {
        std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    }
    return text;
}

}  // namespace

double SecondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

bool BuildSummaryWanted() {
    const std::optional<std::string> value = platform::GetEnv(kBuildSummaryVariable);
    return value && *value == "1";
}

std::string BuildSummaryLine(const std::vector<CompileTime>& compiles, double wallSeconds) {
    if (compiles.empty()) {
        return {};
    }
    const CompileTime* slowest = &compiles.front();
    for (const CompileTime& compile : compiles) {
        if (compile.seconds > slowest->seconds) {
            slowest = &compile;
        }
    }
    // The total is the caller's wall time, not the sum of the compiles, which would count
    // overlapping ones more than once.
    return std::to_string(compiles.size()) + (compiles.size() == 1 ? " file" : " files") +
           " compiled in " + Duration(wallSeconds) + " (slowest: " + slowest->source + ", " +
           Duration(slowest->seconds) + ")\r\n";
}
