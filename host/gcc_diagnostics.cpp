#include "gcc_diagnostics.h"

#include <cctype>

#include "platform/platform.h"

namespace {

constexpr const char* kBold = "\033[01m";
constexpr const char* kEnd = "\033[m\033[K";

struct Location {
    std::size_t open = 0;   // where "(LINE)" begins
    std::size_t close = 0;  // its ")"
};

// The "(LINE):" after the path of a diagnostic: the first one whose path holds no ": " and no
// "|" and begins with no blank, as the source lines that GCC quotes do.
bool FindLocation(std::string_view line, Location& location) {
    if (line.empty() || line[0] == ' ' || line[0] == '\t') {
        return false;
    }
    for (std::size_t open = line.find('('); open != std::string_view::npos && open > 0;
         open = line.find('(', open + 1)) {
        const std::string_view path = line.substr(0, open);
        if (path.find(": ") != std::string_view::npos || path.find('|') != std::string_view::npos) {
            return false;
        }
        std::size_t close = open + 1;
        while (close < line.size() && std::isdigit(static_cast<unsigned char>(line[close]))) {
            ++close;
        }
        if (close > open + 1 && close + 1 < line.size() && line[close] == ')' &&
            line[close + 1] == ':') {
            location = {open, close};
            return true;
        }
    }
    return false;
}

bool IsAbsolute(std::string_view path) {
    return path.starts_with("\\") ||
           (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
}

std::string MachinePath(std::string_view path, const DiagnosticsForm& form) {
    std::string host(path);
    for (char& c : host) {
        c = c == '/' ? '\\' : c;
    }
    const std::string full =
        platform::FullPath(IsAbsolute(host) ? host : form.projectFolder + "\\" + host);
    if (full.empty()) {
        return std::string(path);
    }
    const std::string native = platform::NativePath(full);
    const std::string start = platform::NativePath(form.startFolder);
    const std::string separator = native.find('\\') != std::string::npos ? "\\" : "/";
    if (!start.empty() && native.starts_with(start + separator)) {
        return native.substr(start.size() + 1);
    }
    return native;
}

// The kind word after the location, in GCC's colour for it.
std::string Coloured(std::string_view rest) {
    struct Word {
        std::string_view text;
        const char* colour;
    } const words[] = {{"error:", "\033[01;31m"},       {"Error:", "\033[01;31m"},
                       {"fatal error:", "\033[01;31m"}, {"warning:", "\033[01;35m"},
                       {"Warning:", "\033[01;35m"},     {"note:", "\033[01;36m"}};
    const std::size_t first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::string(rest);
    }
    for (const Word& word : words) {
        if (rest.substr(first).starts_with(word.text)) {
            return std::string(rest.substr(0, first)) + word.colour + std::string(word.text) +
                   kEnd + std::string(rest.substr(first + word.text.size()));
        }
    }
    return std::string(rest);
}

std::string LineInGccForm(std::string_view line, const DiagnosticsForm& form) {
    Location location;
    if (!FindLocation(line, location)) {
        return std::string(line);
    }
    const std::string place =
        MachinePath(line.substr(0, location.open), form) + ":" +
        std::string(line.substr(location.open + 1, location.close - location.open - 1));
    std::string_view rest = line.substr(location.close + 1);  // ":5: error: ..." or ": error"
    if (!form.colour) {
        return place + std::string(rest);
    }
    // A column stays with the place, as GCC colours it.
    std::size_t after = 1;
    while (after < rest.size() && std::isdigit(static_cast<unsigned char>(rest[after]))) {
        ++after;
    }
    if (after == 1 || after >= rest.size() || rest[after] != ':') {
        after = 0;
    }
    return kBold + place + std::string(rest.substr(0, after)) + ":" + kEnd +
           Coloured(rest.substr(after + 1));
}

}  // namespace

std::string InGccForm(std::string_view text, const DiagnosticsForm& form) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        std::string_view ending;
        if (end != std::string_view::npos) {
            ending = text.substr(end, 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
                ending = text.substr(end - 1, 2);
            }
        }
        result += LineInGccForm(line, form);
        result += ending;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return result;
}
