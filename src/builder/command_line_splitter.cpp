#include "builder/command_line_splitter.h"

#include <string_view>
#include <utility>

#include "platform/platform.h"

std::vector<std::string> CommandLineSplitter::Split(const std::string& line, bool& shared) {
    shared = Shares(line) || TakePrefixOf(line);
    previous_ = line;
    if (!shared) {
        return platform::SplitCommandLine(line);
    }
    std::vector<std::string> rest;
    for (platform::CommandLineArgument& argument :
         platform::SplitArguments(std::string_view(line).substr(prefix_.size()))) {
        rest.push_back(std::move(argument.text));
    }
    return rest;
}

bool CommandLineSplitter::Shares(const std::string& line) const {
    return !prefix_.empty() && line.size() > prefix_.size() &&
           line.compare(0, prefix_.size(), prefix_) == 0 && line[prefix_.size()] == ' ';
}

bool CommandLineSplitter::TakePrefixOf(const std::string& line) {
    std::size_t shared = 0;
    while (shared < line.size() && shared < previous_.size() && line[shared] == previous_[shared]) {
        ++shared;
    }
    const std::size_t blank = line.rfind(' ', shared);
    if (blank == std::string::npos || blank == 0 || blank >= line.size() ||
        blank > previous_.size()) {
        return false;
    }
    std::vector<std::string> elements = platform::SplitCommandLine(line.substr(0, blank) + " x");
    if (elements.size() < 2 || elements.back() != "x") {
        return false;
    }
    elements.pop_back();
    prefix_ = line.substr(0, blank);
    prefixElements_ = std::move(elements);
    ++generation_;
    return true;
}
