// lodestar, the reference host: loads the plug-in, keeps the project and runs one command.
#include <string>
#include <vector>

#include "lodestar.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    // The plug-in's output reaches standard output byte for byte, its "\r\n" included.
    platform::UseBinaryStandardStreams();
    // A command-line host has no windows: the plug-in's message boxes go to standard error.
    if (!platform::GetEnv("LODESTAR_NO_DIALOGS")) {
        platform::SetEnv("LODESTAR_NO_DIALOGS", "1");
    }
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return RunLodestar(arguments);
}
