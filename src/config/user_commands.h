// The stored form of the two user programs of one point of the build ("BfC", "BfB", "AfB"):
// "%d,<%s>#%d,<%s>", an enable flag and a command each; older projects write round brackets
// where newer ones write angle brackets.
//
// A command is free text: it may hold ">", "<", "#" and brackets of its own (a redirection is
// natural in a command line). Each entry therefore ends at the bracket that closes it: the first
// at the first ">#" (")#") that a whole second entry follows, the second at the value's end.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct UserCommands {
    std::array<int, 2> enabled{};
    std::array<std::string, 2> commands;
    // The fields read, in order (flag, command, flag, command), as a scan counts them: 4 when
    // both entries were read.
    int fieldsRead = 0;
};

// The entries of a stored value. Fields that cannot be read keep the values of defaults.
UserCommands ReadUserCommands(std::string_view stored, const UserCommands& defaults = {});

// The stored form, always with angle brackets.
std::string FormatUserCommands(const std::array<int, 2>& enabled,
                               const std::array<std::string, 2>& commands);
