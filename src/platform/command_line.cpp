// Command lines in the Windows C runtime's way: how a program's command line falls apart into its
// elements, and how one element is written so that it comes back unchanged.
#include <cstddef>

#include "platform/platform.h"

namespace platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The program name ends at the first blank outside quotes. Quotes only group: backslashes are
// literal there, as Windows reads a program path.
std::size_t ReadProgramName(std::string_view line, std::size_t at, std::string& name) {
    bool quoted = false;
    for (; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            quoted = !quoted;
        } else if (IsBlank(c) && !quoted) {
            break;
        } else {
            name += c;
        }
    }
    return at;
}

// One argument after the program name, up to the first blank outside quotes.
std::size_t ReadArgument(std::string_view line, std::size_t at, std::string& argument) {
    bool quoted = false;
    while (at < line.size()) {
        // A run of single-byte characters that are neither blanks nor quotes, with backslashes
        // that no quote follows, is text as it stands.
        std::size_t plain = at;
        while (plain < line.size()) {
            const char c = line[plain];
            if (c == '\\') {
                std::size_t end = plain;
                while (end < line.size() && line[end] == '\\') {
                    ++end;
                }
                if (end < line.size() && line[end] == '"') {
                    break;
                }
                plain = end;
            } else if (static_cast<unsigned char>(c) >= 0x80 || c == '"' ||
                       (!quoted && IsBlank(c))) {
                break;
            } else {
                ++plain;
            }
        }
        if (plain > at) {
            argument.append(line, at, plain - at);
            at = plain;
            continue;
        }
        // A double-byte character is text, whatever its second byte.
        if (const std::size_t size = CharacterSize(line, at); size > 1) {
            argument += line.substr(at, size);
            at += size;
            continue;
        }
        const char c = line[at];
        if (c == '\\') {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1) {
                    argument += '"';
                    ++at;
                }
                // An even count leaves the quote to group, below.
            } else {
                argument.append(backslashes, '\\');
            }
            continue;
        }
        if (c == '"') {
            if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
                argument += '"';  // "" inside quotes
                at += 2;
                continue;
            }
            quoted = !quoted;
            ++at;
            continue;
        }
        if (IsBlank(c) && !quoted) {
            break;
        }
        argument += c;
        ++at;
    }
    return at;
}

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    return at;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
    std::vector<std::string> elements;
    std::size_t at = SkipBlanks(commandLine, 0);
    if (at == commandLine.size()) {
        return elements;
    }
    std::string program;
    at = ReadProgramName(commandLine, at, program);
    elements.push_back(std::move(program));
    for (;;) {
        at = SkipBlanks(commandLine, at);
        if (at == commandLine.size()) {
            return elements;
        }
        std::string argument;
        at = ReadArgument(commandLine, at, argument);
        elements.push_back(std::move(argument));
    }
}

std::vector<CommandLineArgument> SplitArguments(std::string_view arguments) {
    std::vector<CommandLineArgument> elements;
    for (std::size_t at = SkipBlanks(arguments, 0); at < arguments.size();
         at = SkipBlanks(arguments, at)) {
        CommandLineArgument argument;
        argument.start = at;
        at = ReadArgument(arguments, at, argument.text);
        argument.end = at;
        elements.push_back(std::move(argument));
    }
    return elements;
}

std::string QuoteArgument(std::string_view argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos) {
        return std::string(argument);
    }
    return QuotedText(argument);
}

std::string QuotedText(std::string_view text) {
    // Most texts hold no quote and no byte of a longer character: the text goes in whole, and
    // only the backslashes before the closing quote are doubled.
    bool plain = true;
    for (const char c : text) {
        if (c == '"' || static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain) {
        const std::size_t last = text.find_last_not_of('\\');
        const std::size_t trailing =
            last == std::string_view::npos ? text.size() : text.size() - last - 1;
        std::string quoted;
        quoted.reserve(text.size() + trailing + 2);
        quoted += '"';
        quoted += text;
        quoted.append(trailing, '\\');
        quoted += '"';
        return quoted;
    }
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // A double-byte character is text, whatever its second byte: it ends a run of
        // backslashes.
        if (const std::size_t size = CharacterSize(text, at); size > 1) {
            quoted.append(backslashes, '\\');
            backslashes = 0;
            quoted += text.substr(at, size);
            at += size - 1;
            continue;
        }
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            // Each backslash before a quote is doubled, and the quote itself escaped.
            quoted.append(2 * backslashes + 1, '\\');
        } else {
            quoted.append(backslashes, '\\');
        }
        backslashes = 0;
        quoted += c;
    }
    // Backslashes before the closing quote are doubled, so that it still closes.
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

}  // namespace platform
