// The toolchain shim: one program installed under the names of the eight Vexa tools. It runs GCC,
// binutils or make in their place, with the host's paths in the file system's spelling, without
// the options only the Vexa tools know, and with the tool's output and exit status passed through.
// Which GCC and binutils: the machine's own, or a cross toolchain's, named by a tool prefix and the
// processor's options in field 5 of the shim's record in the toolchain store (shim_target.h), as
// "prefix=arm-none-eabi-?cpu=-mcpu=cortex-m3 -mthumb".
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "shim_arguments.h"
#include "shim_target.h"

namespace {

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A preprocessing run that writes its text to standard output ("-E" without "-o", as distcc and
// ccache run the compiler): the captured output would mix the tool's diagnostics into that text,
// so the text goes into a file of its own and the diagnostics to standard error, as the tool
// itself keeps them apart.
bool PreprocessesToStandardOutput(int argc, char** argv) {
    bool preprocess = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("-o")) {
            return false;
        }
        preprocess = preprocess || argument == "-E";
    }
    return preprocess;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseBinaryStandardStreams();
    std::string self = platform::ExecutablePath();
    std::string tool = MachineToolFor(BaseName(self.empty() ? argv[0] : self));
    if (tool.empty()) {
        std::fprintf(stderr, "vexa toolchain shim: %s is not one of the Vexa tools\n", argv[0]);
        return 127;
    }

    std::string why;
    std::optional<ShimTarget> target = FindShimTarget(std::string(platform::FolderOf(self)), why);
    if (!target) {
        std::fprintf(stderr, "vexa toolchain shim: %s\n", why.c_str());
        return 127;
    }
    const std::string program = tool == "make" ? tool : target->prefix + tool;

    std::vector<platform::PathMapping> mappings;
    std::string commandLine = platform::QuoteArgument(program);
    if (tool == "gcc" || tool == "as") {
        for (const std::string& option : target->processorOptions) {
            commandLine += " " + platform::QuoteArgument(option);
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (IsVexaOnlyOption(argv[i])) {
            continue;
        }
        std::string argument = platform::NativeArgument(argv[i], &mappings);
        if (argument == "-L" && i + 1 < argc) {
            std::string folder = platform::NativeArgument(argv[++i], &mappings);
            if (FolderExists(folder)) {
                commandLine += " -L " + platform::QuoteArgument(folder);
            }
            continue;
        }
        if (argument.size() > 2 && argument.starts_with("-L") &&
            !FolderExists(argument.substr(2))) {
            continue;
        }
        commandLine += " " + platform::QuoteArgument(argument);
    }
    for (const std::string& extra : FreestandingOptions(tool)) {
        commandLine += " " + platform::QuoteArgument(extra);
    }
    if (tool == "ld") {
        for (const std::string& folder : LibraryFolderOptions(*target)) {
            commandLine += " " + platform::QuoteArgument(folder);
        }
    }
    std::string preprocessed;
    if (tool == "gcc" && PreprocessesToStandardOutput(argc, argv)) {
        preprocessed = platform::TempFolder() + "\\vexa-shim-" +
                       std::to_string(platform::CurrentProcessId()) + ".i";
        commandLine += " -o " + platform::QuoteArgument(platform::NativeArgument(preprocessed));
    }
    platform::ProcessResult result =
        platform::RunCaptured(commandLine, "", std::numeric_limits<std::size_t>::max());
    if (!result.started) {
        std::fprintf(stderr, "vexa toolchain shim: cannot start %s\n", program.c_str());
        return 127;
    }
    std::string output = MapOutput(std::move(result.output), std::move(mappings));
    if (preprocessed.empty()) {
        std::fwrite(output.data(), 1, output.size(), stdout);
        return static_cast<int>(result.exitCode);
    }
    std::fwrite(output.data(), 1, output.size(), stderr);
    std::string text;
    platform::ReadWholeFile(preprocessed, text);
    platform::RemoveFile(preprocessed);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return static_cast<int>(result.exitCode);
}
