#include "toolchain/makefile_names.h"

#include <algorithm>
#include <cctype>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "platform/character_scan.h"

namespace {

bool IsSafe(char c, bool first) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 128 up pass, so names in non-English scripts are accepted. The cast matters
    // because char may be signed, which would make those bytes negative.
    if (byte >= 128 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // A leading "~" can be expanded to a home folder, so it is refused there but accepted later,
    // as in "PROGRA~1".
    if (c == '~') {
        return !first;
    }
    return std::string_view("_-.+,=@^:\\/").find(c) != std::string_view::npos;
}

// A stored list: each entry ends in "|", or a single entry holds folders separated by ";".
std::optional<char> ListSyntaxCharacter(std::string_view list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = platform::FindCharacter(list, "|;", start);
        if (end == std::string_view::npos) {
            end = list.size();
        }
        if (std::optional<char> c = MakefileSyntaxCharacter(list.substr(start, end - start))) {
            return c;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<char> MakefileSyntaxCharacter(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Blanks, "$" and "#" are among the refused characters: "my file.c" returns the blank.
        if (!IsSafe(name[i], i == 0)) {
            return name[i];
        }
    }
    return std::nullopt;
}

std::string ShellWord(std::string_view word) {
    const bool bare = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 128 || std::isalnum(byte) ||
               std::string_view("_-.+,=@:/%").find(c) != std::string_view::npos;
    });
    if (bare) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::optional<UnsafeMakefileName> FindUnsafeMakefileName(const BuildConfig& model,
                                                         const ProjectElement* configuration,
                                                         std::string_view imageName) {
    auto check = [](std::string_view name,
                    std::optional<char> c) -> std::optional<UnsafeMakefileName> {
        if (c) {
            return UnsafeMakefileName{std::string(name), *c};
        }
        return std::nullopt;
    };
    for (const ProjectElement* file : model.files) {
        std::string_view path = AttributeText(file, key::kRelativePath);
        if (auto unsafe = check(path, MakefileSyntaxCharacter(path))) {
            return unsafe;
        }
    }
    for (std::string_view name : {std::string_view(model.projectName), imageName}) {
        if (auto unsafe = check(name, MakefileSyntaxCharacter(name))) {
            return unsafe;
        }
    }
    struct Listed {
        const char* section;
        const char* key;
    };
    // The linker script is a single path but goes through the list check too, so "|" and ";" in it
    // are taken as separators and not reported.
    constexpr Listed kLists[] = {
        {element::kC, key::kIncludes},       {element::kAssembler, key::kIncludes},
        {element::kLinker, key::kLibraries}, {element::kLinker, key::kLibraryFolders},
        {element::kLinker, key::kScript},
    };
    for (const Listed& listed : kLists) {
        const ProjectElement* section =
            configuration != nullptr ? configuration->FindChild(listed.section) : nullptr;
        std::string_view list = AttributeText(section, listed.key);
        if (auto unsafe = check(list, ListSyntaxCharacter(list))) {
            return unsafe;
        }
    }
    return std::nullopt;
}
