// Slot 16. Command lines run as programs with their arguments, never through a shell, so that no
// character of a file name can start another command; only the user's own command form goes to
// the command interpreter, since running that text is what the user asked for.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host_services.h"
#include "platform/output_cut.h"
#include "platform/platform.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void CopyToBuffer(std::string_view text, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return;
    }
    std::size_t length = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace

bool IsInterpreterCommand(std::string_view commandLine, std::string& command) {
    std::string_view text = Trimmed(commandLine);
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    std::vector<std::string> elements = platform::SplitCommandLine(text);
    if (elements.size() != 1 || elements[0].find_first_of(" \t") == std::string::npos) {
        return false;
    }
    command = elements[0];
    return true;
}

int HostRunCommand(const char* commandLine, const char* folder, char* buffer, int size,
                   int* exitCode) {
    CopyToBuffer("", buffer, size);
    CountCommandRun();
    std::string line = commandLine != nullptr ? commandLine : "";
    std::string workFolder = folder != nullptr ? folder : "";
    std::size_t limit = size > 0 ? static_cast<std::size_t>(size) - 1 : 0;

    // A command line longer than the system takes is refused before it is read any further.
    if (line.size() > platform::LongestCommandLine()) {
        const std::vector<std::string> start = platform::SplitCommandLine(line.substr(0, 4096));
        const std::string program = start.empty() ? std::string() : start[0];
        CopyToBuffer("lodestar: error: cannot start \"" + program +
                         "\": " + platform::kCommandLineTooLong + " (" +
                         std::to_string(line.size()) + " bytes; the system takes at most " +
                         std::to_string(platform::LongestCommandLine()) + ")\n",
                     buffer, size);
        if (exitCode != nullptr) {
            *exitCode = -1;
        }
        return 0;
    }

    // Output that does not fit keeps its end as well as its start (output_cut.h): a compiler's
    // errors come last.
    std::vector<std::string> elements = platform::SplitCommandLine(line);
    platform::ProcessResult result;
    std::string interpreted;
    if (elements.empty()) {
        result.started = false;
    } else if (IsInterpreterCommand(line, interpreted)) {
        result = platform::RunThroughInterpreter(interpreted, workFolder, limit, limit);
    } else {
        result = platform::RunCaptured(line, workFolder, limit, limit);
    }
    if (result.truncated) {
        result.output = platform::CutOutput(result.output, result.tail, result.outputSize, limit);
    }

    // A program that cannot start, or that fails without a word (a crash, typically), leaves a
    // line that says so in the form of a tool's error, so that the build counts it instead of
    // linking what an earlier run left behind.
    std::string program = elements.empty() ? line : elements[0];
    if (!result.started) {
        CopyToBuffer("lodestar: error: cannot start \"" + program + "\"" +
                         (result.why.empty() ? "" : ": " + result.why) + "\n",
                     buffer, size);
        if (exitCode != nullptr) {
            *exitCode = -1;
        }
        return 0;
    }
    if (result.exitCode != 0 && result.output.find_first_not_of(" \t\r\n") == std::string::npos) {
        result.output += "lodestar: error: \"" + program + "\" failed with exit code " +
                         std::to_string(result.exitCode) + " and printed nothing\n";
    }
    CopyToBuffer(result.output, buffer, size);
    if (exitCode != nullptr) {
        *exitCode = static_cast<int>(result.exitCode);
    }
    return result.exitCode == 0 ? 1 : 0;
}
