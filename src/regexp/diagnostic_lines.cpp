#include "regexp/diagnostic_lines.h"

#include <algorithm>

namespace {

constexpr std::string_view kDiagnosticKinds[] = {"error",
                                                 "warning",
                                                 "note",
                                                 "fatal error",
                                                 "internal compiler error",
                                                 "sorry, unimplemented",
                                                 "anachronism",
                                                 "debug"};

constexpr std::string_view kLinkerProblems[] = {": cannot find ",
                                                ": cannot open linker script file ",
                                                "undefined reference to `",
                                                ": multiple definition of `",
                                                ": relocation truncated to fit: ",
                                                ": unrecognized option '",
                                                ": syntax error"};
// ReadLinkerLine passes over lines that hold neither, and looks for those that begin with ": "
// only where one stands.
static_assert(std::ranges::all_of(kLinkerProblems, [](std::string_view problem) {
    return problem.starts_with(": ") || problem.find('`') != std::string_view::npos;
}));

std::string_view WithoutLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    return line;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t TrailingDigits(std::string_view text) {
    std::size_t count = 0;
    while (count < text.size() && IsDigit(text[text.size() - 1 - count])) {
        ++count;
    }
    return count;
}

// Whether text ends with a location, a non-empty file name followed by ":LINE" or
// ":LINE:COLUMN".
bool EndsWithLocation(std::string_view text) {
    for (int number = 0; number < 2; ++number) {
        const std::size_t digits = TrailingDigits(text);
        if (digits == 0 || digits == text.size() || text[text.size() - digits - 1] != ':') {
            return number == 1;
        }
        text.remove_suffix(digits + 1);
        if (text.empty()) {
            return false;
        }
    }
    return true;
}

bool IsGapLine(std::string_view line) {
    return !line.empty() && line.find_first_not_of('.') == std::string_view::npos;
}

// "100000 | int x;": a line number as wide as the margin or wider.
bool BeginsWithNumberedMargin(std::string_view line) {
    std::size_t digits = 0;
    while (digits < line.size() && IsDigit(line[digits])) {
        ++digits;
    }
    return digits > 0 && line.substr(digits).starts_with(" |");
}

// The name that begins at from, just after a backquote, and ends before the next quote.
std::string_view QuotedName(std::string_view line, std::size_t from) {
    const std::size_t end = line.find('\'', from);
    return end == std::string_view::npos ? std::string_view() : line.substr(from, end - from);
}

}  // namespace

bool IsLocatedDiagnostic(std::string_view line) {
    if (line.empty() || line.front() == ' ') {
        return false;
    }
    // At each ": ", one of the kinds with its colon, after a location. Most lines hold no ": ".
    for (std::size_t at = line.find(": "); at != std::string_view::npos;
         at = line.find(": ", at + 1)) {
        const std::string_view rest = line.substr(at + 2);
        for (std::string_view kind : kDiagnosticKinds) {
            if (rest.starts_with(kind) && rest.substr(kind.size()).starts_with(':') &&
                EndsWithLocation(line.substr(0, at))) {
                return true;
            }
        }
    }
    return false;
}

bool ContinuesSourceQuote(std::string_view line) {
    line = WithoutLineEnd(line);
    if (line.empty()) {
        return false;
    }
    if (line.front() == ' ' || line.front() == '+' || line.starts_with("fix-it:\"") ||
        BeginsWithNumberedMargin(line) || IsGapLine(line)) {
        return true;
    }
    // A bare location heads a distant line; the first line of the next diagnostic's include
    // chain ends the same way but is a place of its own.
    return line.back() == ':' && !line.starts_with("In file included from ") &&
           EndsWithLocation(line.substr(0, line.size() - 1));
}

LinkerLine ReadLinkerLine(std::string_view line) {
    line = WithoutLineEnd(line);
    if (line.starts_with("collect2: error: ld returned ") ||
        line.starts_with("collect2.exe: error: ld returned ")) {
        return {LinkerLineKind::kDriverClosing, {}};
    }
    if (line.ends_with("':") && line.find(": in function `") != std::string_view::npos) {
        return {LinkerLineKind::kContext, {}};
    }
    // The region messages and an undefined reference quote with a backquote, the other
    // problems follow ": "; most lines hold neither.
    const bool backquoted = line.find('`') != std::string_view::npos;
    if (!backquoted && line.find(": ") == std::string_view::npos) {
        return {};
    }
    constexpr std::string_view kWillNotFit = "' will not fit in region `";
    if (std::size_t at = backquoted ? line.find(kWillNotFit) : std::string_view::npos;
        at != std::string_view::npos) {
        return {LinkerLineKind::kRegion, QuotedName(line, at + kWillNotFit.size())};
    }
    constexpr std::string_view kRegion = "region `";
    for (std::size_t at = backquoted ? line.find(kRegion) : std::string_view::npos;
         at != std::string_view::npos; at = line.find(kRegion, at + 1)) {
        const std::size_t name = at + kRegion.size();
        const std::size_t quote = line.find('\'', name);
        if (quote == std::string_view::npos) {
            break;  // no name is closed after this one either
        }
        if (line.substr(quote).starts_with("' overflowed by ")) {
            return {LinkerLineKind::kRegion, line.substr(name, quote - name)};
        }
    }
    for (std::string_view problem : kLinkerProblems) {
        if (backquoted && !problem.starts_with(": ") &&
            line.find(problem) != std::string_view::npos) {
            return {LinkerLineKind::kProblem, {}};
        }
    }
    for (std::size_t at = line.find(": "); at != std::string_view::npos;
         at = line.find(": ", at + 1)) {
        const std::string_view rest = line.substr(at);
        for (std::string_view problem : kLinkerProblems) {
            if (rest.size() > 2 && rest[2] == problem[2] && rest.starts_with(problem)) {
                return {LinkerLineKind::kProblem, {}};
            }
        }
    }
    return {};
}
