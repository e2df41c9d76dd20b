#include "platform/character_scan.h"

#include "platform/platform.h"

namespace platform {

std::size_t FindCharacter(std::string_view text, std::string_view characters, std::size_t from) {
    for (std::size_t at = from; at < text.size(); at += CharacterSize(text, at)) {
        if (characters.find(text[at]) != std::string_view::npos) {
            return at;
        }
    }
    return std::string_view::npos;
}

std::size_t FindLastCharacter(std::string_view text, std::string_view characters) {
    std::size_t last = std::string_view::npos;
    for (std::size_t at = FindCharacter(text, characters); at != std::string_view::npos;
         at = FindCharacter(text, characters, at + 1)) {
        last = at;
    }
    return last;
}

bool EndsWithCharacter(std::string_view text, char c) {
    const std::size_t last = FindLastCharacter(text, std::string_view(&c, 1));
    return last != std::string_view::npos && last + 1 == text.size();
}

}  // namespace platform
