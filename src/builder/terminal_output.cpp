#include "builder/terminal_output.h"

#include "platform/platform.h"

namespace {

bool Wanted(const char* variable) {
    const std::optional<std::string> value = platform::GetEnv(variable);
    return value && *value == "1";
}

}  // namespace

bool BuildProgressWanted() {
    return Wanted(kBuildProgressVariable);
}

bool BuildVerboseWanted() {
    return Wanted(kBuildVerboseVariable);
}

std::string CompileLine(const std::string& source, bool assembler, BuildProgress progress) {
    if (!BuildProgressWanted()) {
        return assembler ? "Assembling " + source + " ...\r\n"
                         : "Compiling \"" + source + "\" ...\r\n";
    }
    if (progress.total == 0) {
        progress = {1, 1};
    }
    return "[" + std::to_string(progress.step) + "/" + std::to_string(progress.total) + "] " +
           (assembler ? "Assembling " : "Compiling ") + source + "\r\n";
}

void ShowCommandLine(HostServices& host, const std::string& commandLine) {
    if (BuildVerboseWanted()) {
        host.OutputText(commandLine + "\r\n");
    }
}
