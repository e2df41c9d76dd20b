// The command line of lodestar:
//   lodestar [--plugin FILE] [--host-folder DIR] [--device NAME] [--toolchain NAME]
//            PROJECT COMMAND [ARG...]
#pragma once

#include <optional>
#include <string>
#include <vector>

struct LodestarOptions {
    std::optional<std::string> plugin;      // native path
    std::optional<std::string> hostFolder;  // native path
    std::optional<std::string> device;
    std::optional<std::string> toolchain;
    std::string project;  // native path
    std::string command;
    std::vector<std::string> arguments;
    bool help = false;  // --help: print the usage only
};

// The options of a command line (without the program name), or none with a message in error.
std::optional<LodestarOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error);

// The usage text, several lines, ending with a line end.
std::string UsageText();
