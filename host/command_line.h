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
    bool help = false;      // --help, -h or help: print the help only
    bool version = false;   // --version: print the versions only
    std::string helpTopic;  // help COMMAND: the command's words ("config add")
    // --complete=WHAT [ARG...], for the completion script: what to list, with the arguments.
    std::optional<std::string> complete;
};

// An option of the command line, for the help.
struct OptionHelp {
    const char* spelling;  // "--plugin FILE"
    const char* summary;
};

// The options before PROJECT, in the order of the help.
std::vector<OptionHelp> OptionHelps();
// Their names ("--plugin"), for a mistyped option.
std::vector<std::string> OptionNames();

// The options of a command line (without the program name), or none with a message in error.
std::optional<LodestarOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error);
