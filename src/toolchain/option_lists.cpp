#include "toolchain/option_lists.h"

#include "platform/character_scan.h"
#include "platform/platform.h"

namespace {

// Appends " -I" and the quoted piece for every piece that separator ends.
// An empty piece names no folder and gives nothing: as -I"" it would reach the compiler as a bare
// -I that takes the next option for its folder.
void AppendTerminatedPieces(std::string_view text, char separator, std::string& options) {
    std::size_t start = 0;
    const std::string_view separators(&separator, 1);
    for (std::size_t end = platform::FindCharacter(text, separators); end != std::string_view::npos;
         end = platform::FindCharacter(text, separators, start)) {
        if (end > start) {
            options += " -I";
            options += platform::QuotedText(text.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

std::string FormatDefineList(std::string_view symbols) {
    std::string options;
    std::size_t start = 0;
    while (start < symbols.size()) {
        std::size_t end = symbols.find(' ', start);
        if (end == std::string_view::npos) {
            end = symbols.size();
        }
        if (end > start) {
            options += " -D";
            options += symbols.substr(start, end - start);
        }
        start = end + 1;
    }
    return options;
}

std::string FormatIncludeList(std::string_view folders) {
    std::string options;
    if (folders.empty()) {
        return options;
    }
    std::size_t bar = platform::FindCharacter(folders, "|");
    if (bar != std::string_view::npos && bar + 1 < folders.size()) {
        AppendTerminatedPieces(folders, '|', options);
        return options;
    }
    // One item: its folders are separated by ";", and the closing "|" ends the last of them.
    std::string item(folders.substr(0, bar));
    item += ';';
    AppendTerminatedPieces(item, ';', options);
    return options;
}

std::string QuotedFile(std::string_view path) {
    if (!path.empty() && path.front() == '-') {
        return platform::QuotedText(".\\" + std::string(path));
    }
    return platform::QuotedText(path);
}

std::string JoinQuotedList(std::string_view list, std::string_view prefix, char separator,
                           bool files) {
    std::string options;
    if (list.empty()) {
        return options;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t end = platform::FindCharacter(list, std::string_view(&separator, 1), start);
        std::string_view piece = list.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty piece (the stored lists end each entry with the separator) names no file; as
        // "" it would reach the linker as an empty file name.
        if (!piece.empty()) {
            options += prefix;
            options += files ? QuotedFile(piece) : platform::QuotedText(piece);
        }
        if (end == std::string_view::npos) {
            return options;
        }
        start = end + 1;
    }
}
