/*
 * Splitting settles on one separator for the whole text and then cuts with it, while joining
 * writes "|" alone, so entries that were split at ";" come out of a join in the "|" form.
 */
#include "settings/path_list_text.h"

#include "platform/platform.h"

namespace {

// Where separator stands in text from at on, found by stepping over whole characters.
std::size_t FindSeparator(std::string_view text, char separator, std::size_t at) {
    while (at < text.size()) {
        if (text[at] == separator) {
            return at;
        }
        at += platform::CharacterSize(text, at);
    }
    return std::string_view::npos;
}

}  // namespace

std::vector<std::string> SplitPathList(std::string_view text) {
    std::vector<std::string> entries;
    if (text.empty()) {
        return entries;
    }
    char separator = '|';
    // A ";" in a text that also holds "|" stays inside its entry: "a;b|c" gives "a;b" and "c".
    if (FindSeparator(text, '|', 0) == std::string_view::npos) {
        separator = ';';
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = FindSeparator(text, separator, start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, end - start));
        // With "a||b|" start goes 0, 2, 3, 5 and the entries are "a", "" and "b"; 5 is the size,
        // so the loop ends.
        start = end + 1;
    }
    return entries;
}

std::string JoinPathList(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        text += entry;
        text += '|';
    }
    return text;
}
