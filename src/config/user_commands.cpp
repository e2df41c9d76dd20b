#include "config/user_commands.h"

#include <cctype>
#include <optional>

#include "config/text_scan.h"
#include "platform/character_scan.h"

namespace {

// An entry's flag, "," and the opening bracket at the start of text: the flag and where the
// command begins; none when text does not begin so.
std::optional<std::pair<int, std::size_t>> EntryStart(std::string_view text, char open) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at == digits || at + 1 >= text.size() || text[at] != ',' || text[at + 1] != open) {
        return std::nullopt;
    }
    return std::make_pair(TextToInt(text.substr(0, at)), at + 2);
}

// Both entries in the bracket pair open/close; none when the value is not of that form.
std::optional<UserCommands> ReadBracketed(std::string_view stored, char open, char close,
                                          const UserCommands& defaults) {
    std::optional<std::pair<int, std::size_t>> first = EntryStart(stored, open);
    if (!first) {
        return std::nullopt;
    }
    UserCommands read = defaults;
    read.enabled[0] = first->first;
    read.commands = {};
    read.fieldsRead = 1;
    const std::string separator{close, '#'};
    for (std::size_t end = stored.find(separator, first->second); end != std::string_view::npos;
         end = stored.find(separator, end + 1)) {
        std::string_view rest = stored.substr(end + 2);
        std::optional<std::pair<int, std::size_t>> second = EntryStart(rest, open);
        if (!second) {
            continue;
        }
        read.commands[0] = stored.substr(first->second, end - first->second);
        read.enabled[1] = second->first;
        std::string_view command = rest.substr(second->second);
        if (!command.empty() && command.back() == close) {
            command.remove_suffix(1);
        }
        read.commands[1] = command;
        read.fieldsRead = 4;
        return read;
    }
    // One entry only: its command runs to its closing bracket, or to the end.
    std::string_view command = stored.substr(first->second);
    const std::size_t closing = platform::FindLastCharacter(command, std::string_view(&close, 1));
    read.commands[0] = command.substr(0, closing);
    read.fieldsRead = 2;
    return read;
}

}  // namespace

UserCommands ReadUserCommands(std::string_view stored, const UserCommands& defaults) {
    if (std::optional<UserCommands> angle = ReadBracketed(stored, '<', '>', defaults)) {
        return *angle;
    }
    if (std::optional<UserCommands> round = ReadBracketed(stored, '(', ')', defaults)) {
        return *round;
    }
    // Not even a first entry: a flag alone, at most.
    UserCommands read = defaults;
    read.commands = {};
    int flag = 0;
    if (ScanText(stored, "%d", &flag) == 1) {
        read.enabled[0] = flag;
        read.fieldsRead = 1;
    }
    return read;
}

std::string FormatUserCommands(const std::array<int, 2>& enabled,
                               const std::array<std::string, 2>& commands) {
    return std::to_string(enabled[0]) + ",<" + commands[0] + ">#" + std::to_string(enabled[1]) +
           ",<" + commands[1] + ">";
}
