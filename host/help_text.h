// What lodestar --help, lodestar help COMMAND and lodestar --version print. The README's
// "Using lodestar" section shows UsageText() as it is; a test holds the two together.
#pragma once

#include <string>

struct CommandEntry;

// The whole help: the command line, the options, every command, targets, examples and the exit
// status; lines of at most 100 characters, ending with a line end.
std::string UsageText();

// One command's help: its arguments, what it does and an example.
std::string CommandHelp(const CommandEntry& entry);

// "usage: lodestar PROJECT build [-j [N]]" and a line that points to the command's help, for a
// usage error.
std::string CommandUsage(const CommandEntry& entry);

// The versions of lodestar and of the plug-in it loads by default (pluginPath, the system's
// form).
std::string VersionText(const std::string& pluginPath);
