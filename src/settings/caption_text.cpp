#include "settings/caption_text.h"

#include "platform/character_scan.h"

std::string LiteralCaptionText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = platform::FindCharacter(text, "&"); at != std::string_view::npos;
         at = platform::FindCharacter(text, "&", from)) {
        shown.append(text.substr(from, at + 1 - from));
        shown += '&';
        from = at + 1;
    }
    shown.append(text.substr(from));
    return shown;
}
