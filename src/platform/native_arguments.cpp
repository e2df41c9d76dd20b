#include "platform/native_arguments.h"

#include <cctype>

#include "platform/platform.h"

namespace platform {
namespace {

// A drive path starts at i: at the start, after a character that is no letter or digit, or after
// an option letter ("-IZ:\\inc").
bool IsDriveAt(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i + 1] == ':' && text[i + 2] == '\\' &&
           std::isalpha(static_cast<unsigned char>(text[i])) &&
           (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])) ||
            (i == 2 && text[0] == '-'));
}

}  // namespace

std::string NativeArgument(std::string_view argument, std::vector<PathMapping>* mappings) {
    std::string mapped;
    std::size_t i = 0;
    while (i < argument.size()) {
        std::size_t end = i;
        while (end < argument.size() && argument[end] != ',' && argument[end] != ';' &&
               argument[end] != '"' && argument[end] != '=') {
            ++end;
        }
        if (end == argument.size()) {
            end = std::string_view::npos;
        }
        std::string_view piece =
            argument.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        // An option letter in front of a relative path ("-I.\\inc") stays as it is.
        std::size_t start = piece.size() > 2 && piece[0] == '-' && piece[2] == '.' ? 2 : 0;
        mapped.append(piece.substr(0, start));
        std::string_view path = piece.substr(start);
        std::size_t drive = 0;
        while (drive < path.size() && !IsDriveAt(path, drive)) {
            ++drive;
        }
        const std::string before(path.substr(0, drive));
        mapped += NativePath(before);  // only its separators change
        const std::string host(path.substr(drive));
        const std::string native = host.empty() ? std::string() : NativePath(host);
        mapped += native;
        if (mappings != nullptr) {
            if (!host.empty()) {
                mappings->push_back({host, native});
            } else if (before.find('\\') != std::string::npos) {
                mappings->push_back({before, NativePath(before)});
            }
        }
        i += piece.size();
        if (end != std::string_view::npos) {
            mapped += argument[end];
            i = end + 1;
        }
    }
    return mapped;
}

}  // namespace platform
