#include "settings/path_list_text.h"

#include "platform/character_scan.h"

std::vector<std::string> SplitPathList(std::string_view text) {
    std::vector<std::string> entries;
    if (text.empty()) {
        return entries;
    }
    char separator = '|';
    if (!platform::HoldsCharacter(text, "|")) {
        separator = ';';
    }
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end =
            platform::FindCharacter(text, std::string_view(&separator, 1), start);
        if (end == std::string_view::npos) {
            entries.emplace_back(text.substr(start));
            break;
        }
        entries.emplace_back(text.substr(start, end - start));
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
