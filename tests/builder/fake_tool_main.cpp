// A stand-in for make and objdump in tests: the build starts these two itself, with a pipe or a
// file as their output, so they have to be programs. What it does comes from the environment the
// test sets before the build starts it:
//   VEXA_FAKE_TOOL_LOG    a file to which it appends one line: its name and its arguments
//   VEXA_FAKE_TOOL_TEXT   what it prints to standard output
//   VEXA_FAKE_TOOL_REPEAT how many times it prints that (default 1)
//   VEXA_FAKE_TOOL_ERROR  what it prints to standard error after that
//   VEXA_FAKE_TOOL_EXIT   its exit code (default 0)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseBinaryStandardStreams();
    std::string log = Env("VEXA_FAKE_TOOL_LOG");
    if (!log.empty()) {
        if (std::FILE* file = std::fopen(log.c_str(), "ab")) {
            std::string line = BaseName(argv[0]);
            for (int i = 1; i < argc; ++i) {
                line += std::string(" ") + argv[i];
            }
            line += "\n";
            std::fwrite(line.data(), 1, line.size(), file);
            std::fclose(file);
        }
    }
    std::string text = Env("VEXA_FAKE_TOOL_TEXT");
    std::string repeat = Env("VEXA_FAKE_TOOL_REPEAT");
    long times = repeat.empty() ? 1 : std::strtol(repeat.c_str(), nullptr, 10);
    for (long i = 0; i < times; ++i) {
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
    std::fflush(stdout);
    std::string error = Env("VEXA_FAKE_TOOL_ERROR");
    std::fwrite(error.data(), 1, error.size(), stderr);
    std::string exit = Env("VEXA_FAKE_TOOL_EXIT");
    return exit.empty() ? 0 : static_cast<int>(std::strtol(exit.c_str(), nullptr, 10));
}
