#include "settings/symbol_text.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

bool IsSymbolCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

}  // namespace

std::vector<std::string> RemoveNonSymbolCharacters(std::string& text) {
    std::vector<std::string> refused;
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t size = platform::CharacterSize(text, at);
        if (size == 1 && IsSymbolCharacter(text[at])) {
            kept += text[at];
        } else if (std::string character = text.substr(at, size);
                   std::find(refused.begin(), refused.end(), character) == refused.end()) {
            refused.push_back(std::move(character));
        }
        at += size;
    }
    text = std::move(kept);
    return refused;
}

std::string SymbolTextMessage(const std::vector<std::string>& refused) {
    std::string message = kSymbolTextMessage;
    message += "\r\n不能输入的字符：";
    for (std::size_t i = 0; i < refused.size(); ++i) {
        message += (i == 0 ? "" : " ") + refused[i];
    }
    return message;
}
