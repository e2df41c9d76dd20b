// The arguments of many command lines that begin alike, as SplitCommandLine gives them: the part
// up to a blank that a line shares with the line before is split once, where splitting it with a
// word after it shows that the blank ends an argument outside quotes; each line's own rest is
// split after it. Any other line is split whole.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CommandLineSplitter {
public:
    // The elements of line that follow the prefix, when it begins with the prefix (shared is then
    // true, and Prefix holds the elements before them); else all of them.
    std::vector<std::string> Split(const std::string& line, bool& shared);

    // The elements of the prefix, and a number that changes with each new prefix.
    const std::vector<std::string>& Prefix() const { return prefixElements_; }
    std::size_t Generation() const { return generation_; }

private:
    // Whether line begins with the prefix and a blank.
    bool Shares(const std::string& line) const;
    // Takes the part that line shares with the line before, up to a blank, as the prefix when
    // it ends an argument.
    bool TakePrefixOf(const std::string& line);

    std::string previous_;
    std::string prefix_;
    std::vector<std::string> prefixElements_;
    std::size_t generation_ = 0;
};
