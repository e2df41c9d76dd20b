#include "help_text.h"

#include <algorithm>
#include <cctype>

#include "command_line.h"
#include "commands.h"
#include "platform/platform.h"

#ifndef VEXA_VERSION
#define VEXA_VERSION "unknown"
#endif

namespace {

constexpr std::size_t kUsageColumn = 34;

// "  WORDS USAGE" padded to the column of the summaries, or on a line of its own when longer.
std::string CommandLine(const CommandEntry& entry) {
    std::string line = std::string("  ") + entry.words;
    if (*entry.usage != '\0') {
        line += std::string(" ") + entry.usage;
    }
    if (line.size() + 1 > kUsageColumn) {
        return line + "\n" + std::string(kUsageColumn, ' ') + entry.summary + "\n";
    }
    return line + std::string(kUsageColumn - line.size(), ' ') + entry.summary + "\n";
}

}  // namespace

std::string UsageText() {
    std::string text =
        "usage: lodestar [OPTION...] PROJECT COMMAND [ARG...]\n"
        "       lodestar help [COMMAND]  |  lodestar --help  |  lodestar --version\n"
        "\n"
        "Options, before PROJECT:\n";
    for (const OptionHelp& option : OptionHelps()) {
        std::string line = std::string("  ") + option.spelling;
        line += std::string(kUsageColumn - std::min(kUsageColumn - 1, line.size()), ' ');
        text += line + option.summary + "\n";
    }
    text += "\nCommands (COMMAND --help, or help COMMAND, tells more):\n";
    for (const CommandEntry& entry : AllCommands()) {
        text += CommandLine(entry);
    }
    text +=
        "\n"
        "TARGET is project, config (the active configuration), config:NAME, file:PATH or\n"
        "group:NAME, optionally followed by / and a child element's name (config/VEXA_CParam).\n"
        "PATH is the stored \"RelativePath\", with / or \\, with or without a leading .\\; in a\n"
        "shell, quote a path written with \\ ('file:src\\main.c') or write it with /.\n"
        "\n"
        "Examples:\n";
    for (const CommandEntry& entry : AllCommands()) {
        text += std::string("  lodestar demo.prj ") + entry.example + "\n";
    }
    text +=
        "\n"
        "Exit status: 0 success; 1 a failed build, compile or debug-params, or get of an absent\n"
        "attribute; 2 a usage error, or a project that cannot be read, locked or written (then\n"
        "nothing is changed); 130 a build stopped by Ctrl-C.\n";
    return text;
}

std::string CommandHelp(const CommandEntry& entry) {
    std::string text = std::string("usage: lodestar [OPTION...] PROJECT ") + entry.words;
    if (*entry.usage != '\0') {
        text += std::string(" ") + entry.usage;
    }
    std::string summary = entry.summary;
    summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
    text += "\n\n" + summary + ".\n";
    if (*entry.details != '\0') {
        text += std::string("\n") + entry.details;
    }
    text += std::string("\nExample:\n  lodestar demo.prj ") + entry.example + "\n";
    return text;
}

std::string CommandUsage(const CommandEntry& entry) {
    std::string text = std::string("usage: lodestar PROJECT ") + entry.words;
    if (*entry.usage != '\0') {
        text += std::string(" ") + entry.usage;
    }
    return text + " (lodestar help " + entry.words + " tells more)";
}

std::string VersionText(const std::string& pluginPath) {
    return std::string("lodestar ") + VEXA_VERSION + ", the reference host of VexaGccSetting\n" +
           "plug-in: VexaGccSetting " + VEXA_VERSION + " (" + pluginPath +
           (platform::PathExists(platform::HostPath(pluginPath)) ? "" : ", missing") + ")\n";
}
