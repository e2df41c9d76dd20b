/*
 * Locates the child program beside the running test program, builds command lines for it and
 * prepares its output for comparison. ChildCommand quotes the path from ChildPath, which builds on
 * TestBinFolder.
 */
#include "platform/child_program.h"

#include "platform/platform.h"

namespace platform_test {

std::string TestBinFolder() {
    const std::string executable = platform::ExecutablePath();
    return executable.substr(0, executable.rfind('\\'));
}

std::string ChildPath() {
    return TestBinFolder() + "\\platform_child" + kExeSuffix;
}

std::string ChildCommand(const std::vector<std::string>& arguments) {
    std::string command = platform::QuoteArgument(ChildPath());
    for (const std::string& argument : arguments) {
        command += ' ';
        command += platform::QuoteArgument(argument);
    }
    return command;
}

// A last line without "\n" still counts, and a final "\n" adds no empty line: "a\r\nb" gives a and
// b, "a\n" gives just a. Empty lines in between are kept.
std::vector<std::string> Lines(const std::string& output) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < output.size()) {
        std::size_t end = output.find('\n', at);
        if (end == std::string::npos) {
            end = output.size();
        }
        std::string line = output.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

std::string ChildBytes(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // The alphabet repeats, so byte 25 is 'z' and byte 26 is 'a' again.
        bytes += static_cast<char>('a' + i % 26);
    }
    return bytes;
}

}  // namespace platform_test
