#include "command_line.h"

#include "nearest_names.h"

namespace {

struct ValueOption {
    const char* name;
    std::optional<std::string> LodestarOptions::*field;
    const char* spelling;
    const char* summary;
};

constexpr ValueOption kValueOptions[] = {
    {"--plugin", &LodestarOptions::plugin, "--plugin FILE",
     "the plug-in to load (VexaGccSetting.so beside lodestar)"},
    {"--host-folder", &LodestarOptions::hostFolder, "--host-folder DIR",
     "the IDE's folder, with opt\\Toolset.txt (lodestar's own)"},
    {"--device", &LodestarOptions::device, "--device NAME",
     "a device of the catalogue, applied to the project"},
    {"--toolchain", &LodestarOptions::toolchain, "--toolchain NAME",
     "a toolchain of the store, kept in the project"},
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
        if (argument == "--version") {
            options.version = true;
            return options;
        }
        if (argument.starts_with("--complete=")) {
            options.complete = argument.substr(std::string_view("--complete=").size());
            options.arguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                     arguments.end());
            return options;
        }
        std::size_t equals = argument.find('=');
        std::string name = argument.substr(0, equals);
        const ValueOption* option = FindOption(name);
        if (option == nullptr) {
            error = "unknown option " + name + DidYouMean(name, OptionNames());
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
    if (i < arguments.size() && arguments[i] == "help") {
        options.help = true;
        for (std::size_t word = i + 1; word < arguments.size(); ++word) {
            options.helpTopic += (word == i + 1 ? "" : " ") + arguments[word];
        }
        return options;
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

std::vector<OptionHelp> OptionHelps() {
    std::vector<OptionHelp> helps;
    for (const ValueOption& option : kValueOptions) {
        helps.push_back({option.spelling, option.summary});
    }
    helps.push_back({"-h, --help", "this help; help COMMAND for one command"});
    helps.push_back({"--version", "the versions of lodestar and of the plug-in"});
    return helps;
}

std::vector<std::string> OptionNames() {
    std::vector<std::string> names;
    for (const ValueOption& option : kValueOptions) {
        names.emplace_back(option.name);
    }
    names.insert(names.end(), {"--help", "--version"});
    return names;
}
