// The part of the README between two marker lines, which a test holds equal to what the code
// generates (the settings reference, lodestar's help), and writes anew when asked to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text after the line begin and before the line end; none when the file cannot be read or
// lacks either line.
std::optional<std::string> ReadmeSection(const std::string& path, std::string_view begin,
                                         std::string_view end);

// Puts text between the two lines and writes the file; false when it cannot.
bool ReplaceReadmeSection(const std::string& path, std::string_view begin, std::string_view end,
                          const std::string& text);
