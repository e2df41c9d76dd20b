#include "toolchain/makefile_options.h"

#include <algorithm>

#include "platform/native_arguments.h"
#include "platform/platform.h"
#include "toolchain/makefile_names.h"

namespace {

// Characters that make (a reference, a comment, a line end), cmd.exe (a command's end, a
// redirection, an escape, a group, a variable) or a POSIX shell (a command's end, quotes,
// patterns, a home folder, braces, history) would read in an argument of the host form.
constexpr std::string_view kHostSyntax = "$#&|<>^()%;'`*?[]~{}!\r\n";

// What a POSIX shell still reads inside double quotes and runs.
constexpr std::string_view kQuotedShellSyntax = "$`";

// True when an argument of the host form can stand as it is spelt: no character of kHostSyntax,
// quotes that cmd.exe pairs as the tool does (none escaped with a backslash, none left open),
// and no backslash at its end, which make would take to join the next line.
bool HostSpellingIsSafe(std::string_view spelling) {
    bool afterBackslash = false;
    for (std::size_t at = 0; at < spelling.size(); at += platform::CharacterSize(spelling, at)) {
        const bool single = platform::CharacterSize(spelling, at) == 1;
        if (single && spelling[at] == '"' && afterBackslash) {
            return false;
        }
        afterBackslash = single && spelling[at] == '\\';
    }
    return spelling.find_first_of(kHostSyntax) == std::string_view::npos &&
           std::count(spelling.begin(), spelling.end(), '"') % 2 == 0 && !afterBackslash;
}

// An argument for cmd.exe and the tool's rules, in double quotes from end to end for both: a quote
// inside is written "" (the tool reads one quote and stays inside them, cmd.exe counts two), the
// backslashes before it and before the closing quote doubled; "%" doubled.
std::string HostWord(std::string_view argument) {
    std::string word = "\"";
    std::size_t backslashes = 0;
    for (std::size_t at = 0; at < argument.size(); ++at) {
        const char c = argument[at];
        if (const std::size_t size = platform::CharacterSize(argument, at); size > 1) {
            word.append(backslashes, '\\');
            backslashes = 0;
            word += argument.substr(at, size);
            at += size - 1;
            continue;
        }
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        word.append(c == '"' ? 2 * backslashes : backslashes, '\\');
        backslashes = 0;
        word += c == '"' ? std::string("\"\"") : c == '%' ? std::string("%%") : std::string(1, c);
    }
    word.append(2 * backslashes, '\\');
    return word + '"';
}

}  // namespace

std::string MakeVariableText(std::string_view text) {
    std::string made;
    made.reserve(text.size() + 8);
    std::size_t backslashes = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A double-byte character is text, whatever its second byte.
        if (const std::size_t size = platform::CharacterSize(text, i); size > 1) {
            made.append(backslashes, '\\');
            backslashes = 0;
            made += text.substr(i, size);
            i += size - 1;
            continue;
        }
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '#') {
            // make halves the backslashes before a "#", which an odd count makes literal.
            made.append(2 * backslashes + 1, '\\');
        } else {
            made.append(backslashes, '\\');
        }
        backslashes = 0;
        if (c == '$') {
            made += "$$";
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;  // the LF that follows gives the blank
        } else if (c == '\r' || c == '\n') {
            made += ' ';
        } else {
            made += c;
        }
    }
    made.append(backslashes, '\\');
    return made;
}

MakefileOptionsText MakefileOptions(MakefileForm form, std::string_view options,
                                    std::size_t ownReference) {
    MakefileOptionsText made;
    std::string& words = made.text;
    std::size_t written = 0;  // host form: what of options is in words
    for (const platform::CommandLineArgument& argument : platform::SplitArguments(options)) {
        const bool own = argument.start == ownReference;
        if (form == MakefileForm::Native) {
            const std::string word = ShellWord(platform::NativeArgument(argument.text));
            words += ' ';
            words += own ? word : MakeVariableText(word);
            continue;
        }
        const std::string_view spelling =
            options.substr(argument.start, argument.end - argument.start);
        words += options.substr(written, argument.start - written);  // the blanks before it
        written = argument.end;
        if (own || HostSpellingIsSafe(spelling)) {
            words += spelling;
            continue;
        }
        const std::size_t active = argument.text.find_first_of(kQuotedShellSyntax);
        if (active != std::string::npos && made.refusedArgument.empty()) {
            made.refusedArgument = argument.text;
            made.refusedCharacter = argument.text[active];
        }
        words += MakeVariableText(HostWord(argument.text));
    }
    if (form == MakefileForm::Host) {
        words += options.substr(written);
    }
    return made;
}
