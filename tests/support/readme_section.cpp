#include "support/readme_section.h"

#include <fstream>
#include <sstream>

namespace {

struct Located {
    std::string whole;
    std::size_t start = 0;  // after the line begin
    std::size_t end = 0;    // at the line end
};

std::optional<Located> Locate(const std::string& path, std::string_view begin,
                              std::string_view end) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    Located located{buffer.str()};
    const std::size_t first = located.whole.find(begin);
    located.end = located.whole.find(end);
    if (first == std::string::npos || located.end == std::string::npos) {
        return std::nullopt;
    }
    located.start = first + begin.size();
    return located;
}

}  // namespace

std::optional<std::string> ReadmeSection(const std::string& path, std::string_view begin,
                                         std::string_view end) {
    const std::optional<Located> located = Locate(path, begin, end);
    if (!located) {
        return std::nullopt;
    }
    return located->whole.substr(located->start, located->end - located->start);
}

bool ReplaceReadmeSection(const std::string& path, std::string_view begin, std::string_view end,
                          const std::string& text) {
    std::optional<Located> located = Locate(path, begin, end);
    if (!located) {
        return false;
    }
    located->whole.replace(located->start, located->end - located->start, text);
    std::ofstream out(path, std::ios::binary);
    out << located->whole;
    return static_cast<bool>(out);
}
