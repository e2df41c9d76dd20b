#include "builder/build_jobs.h"

#include "platform/platform.h"

int BuildJobsOf(std::string_view text) {
    long long jobs = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return 1;
        }
        // Capping at every digit keeps a long number from overflowing: "100" runs through 1, 10
        // and 64.
        jobs = std::min<long long>(jobs * 10 + (c - '0'), kMostBuildJobs);
    }
    return jobs < 1 ? 1 : static_cast<int>(jobs);
}

int BuildJobs() {
    std::optional<std::string> text = platform::GetEnv(kBuildJobsVariable);
    return text ? BuildJobsOf(*text) : 1;
}

std::string CompilerLauncher() {
    return platform::GetEnv(kCompilerLauncherVariable).value_or("");
}

std::string LaunchedCommandLine(const std::string& commandLine) {
    const std::string launcher = CompilerLauncher();
    if (launcher.empty()) {
        return commandLine;
    }
    return platform::QuoteArgument(launcher) + " " + platform::NativeCommandLine(commandLine);
}
