#include "command_line.h"

namespace {

struct ValueOption {
    const char* name;
    std::optional<std::string> LodestarOptions::*field;
};

constexpr ValueOption kValueOptions[] = {
    {"--plugin", &LodestarOptions::plugin},
    {"--host-folder", &LodestarOptions::hostFolder},
    {"--device", &LodestarOptions::device},
    {"--toolchain", &LodestarOptions::toolchain},
};

const ValueOption* FindOption(const std::string& name) {
    for (const ValueOption& option : kValueOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

}  // namespace

std::optional<LodestarOptions> ParseCommandLine(const std::vector<std::string>& arguments,
                                                std::string& error) {
    LodestarOptions options;
    std::size_t i = 0;
    // Options come before the project; everything after the command belongs to the command.
    while (i < arguments.size() && arguments[i].size() > 1 && arguments[i][0] == '-') {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return options;
        }
        std::size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const ValueOption* option = FindOption(name);
        if (option == nullptr) {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (equals != std::string::npos) {
            options.*(option->field) = argument.substr(equals + 1);
            i += 1;
        } else if (i + 1 < arguments.size()) {
            options.*(option->field) = arguments[i + 1];
            i += 2;
        } else {
            error = "option " + name + " needs a value";
            return std::nullopt;
        }
    }
    if (i + 2 > arguments.size()) {
        error = i == arguments.size() ? "no project file given" : "no command given";
        return std::nullopt;
    }
    options.project = arguments[i];
    options.command = arguments[i + 1];
    options.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                             arguments.end());
    return options;
}

std::string UsageText() {
    return "usage: lodestar [--plugin FILE] [--host-folder DIR] [--device NAME] "
           "[--toolchain NAME] PROJECT COMMAND [ARG...]\n"
           "commands:\n"
           "  new CONFIG\n"
           "  config add NAME | config rename OLD NEW | config remove NAME | "
           "config activate NAME\n"
           "  file add PATH [--group G] | file remove PATH\n"
           "  group add NAME [--parent G] | group remove NAME\n"
           "  get TARGET KEY | set TARGET KEY VALUE | show [TARGET]\n"
           "  deps PATH | include-folders | compdb | makefile [FILE]\n"
           "  build [-j [N]] | rebuild [-j [N]] | compile PATH | clean | settings [TARGET] | "
           "debug-params\n"
           "TARGET: project | config | config:NAME | file:PATH | group:NAME, "
           "optionally followed by /CHILD\n";
}
