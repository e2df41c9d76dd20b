#include "build_flags.h"

#include <charconv>

#include "nearest_names.h"

namespace {

// Whether an argument after -j is its value: a number, negative or not, or any word that is no
// option ("-j x" is a wrong number, "-j -v" is -j alone).
bool IsJobsValue(const std::string& argument) {
    if (argument.empty() || argument[0] != '-') {
        return !argument.empty();
    }
    return argument.size() > 1 && argument.find_first_not_of("0123456789", 1) == std::string::npos;
}

bool TakeJobs(const std::string& value, BuildFlags& flags, std::string& error) {
    const bool digits =
        !value.empty() && value.find_first_not_of("0123456789") == std::string::npos;
    long long jobs = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), jobs);
    const bool tooBig = digits && failure == std::errc::result_out_of_range;
    if (!digits || (!tooBig && (failure != std::errc() || jobs < 1))) {
        error = "-j " + value + ": N is a number of compiles, 1 or more";
        return false;
    }
    flags.jobsAsked = value;
    flags.jobsCapped = tooBig || jobs > kMostJobs;
    flags.jobs = flags.jobsCapped ? kMostJobs : static_cast<int>(jobs);
    return true;
}

}  // namespace

std::optional<bool> IsGccForm(const std::string& form) {
    if (form == "gcc") {
        return true;
    }
    if (form == "ide") {
        return false;
    }
    return std::nullopt;
}

std::optional<BuildFlags> ReadBuildFlags(const std::vector<std::string>& arguments, bool withJobs,
                                         std::string& error) {
    BuildFlags flags;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-v" || argument == "--verbose") {
            flags.verbose = true;
        } else if (argument.starts_with("--diagnostics=")) {
            const std::string form = argument.substr(argument.find('=') + 1);
            flags.gccDiagnostics = IsGccForm(form);
            if (!flags.gccDiagnostics) {
                error = "--diagnostics=" + form + ": the form is gcc or ide";
                return std::nullopt;
            }
        } else if (withJobs && (argument == "-j" || argument == "--jobs")) {
            if (i + 1 < arguments.size() && IsJobsValue(arguments[i + 1])) {
                if (!TakeJobs(arguments[++i], flags, error)) {
                    return std::nullopt;
                }
            } else {
                flags.jobs = 0;
            }
        } else if (withJobs && (argument.starts_with("--jobs=") ||
                                (argument.starts_with("-j") && argument.size() > 2))) {
            const std::string value = argument.substr(argument[1] == 'j' ? 2 : 7);
            if (!TakeJobs(value, flags, error)) {
                return std::nullopt;
            }
        } else {
            std::vector<std::string> known{"-v", "--verbose", "--diagnostics=gcc",
                                           "--diagnostics=ide"};
            if (withJobs) {
                known.insert(known.end(), {"-j", "--jobs"});
            }
            error = "unknown argument \"" + argument + "\"" + DidYouMean(argument, known);
            return std::nullopt;
        }
    }
    return flags;
}
