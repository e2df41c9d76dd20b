#include "result_line.h"

#include <charconv>

namespace {

// Takes the digits at the end of text off and gives their value; nothing without digits.
std::optional<int> TakeNumberAtEnd(std::string_view& text) {
    std::size_t start = text.size();
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') {
        --start;
    }
    int value = 0;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(first, last, value);
    if (start == text.size() || read.ec != std::errc() || read.ptr != last) {
        return std::nullopt;
    }
    text.remove_suffix(text.size() - start);
    return value;
}

bool TakeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) {
        return false;
    }
    text.remove_suffix(suffix.size());
    return true;
}

}  // namespace

std::optional<int> ResultLineErrors(std::string_view text) {
    if (text.starts_with("\r\n")) {
        text.remove_prefix(2);
    }
    if (!TakeSuffix(text, "\r\n") || text.find_first_of("\r\n") != std::string_view::npos ||
        !TakeSuffix(text, " Warning(s).") || !TakeNumberAtEnd(text) ||
        !TakeSuffix(text, " Error(s),")) {
        return std::nullopt;
    }
    const std::optional<int> errors = TakeNumberAtEnd(text);
    if (!errors || !(text == "Result: " || (text.size() > 3 && text.ends_with(" - ")))) {
        return std::nullopt;
    }
    return errors;
}
