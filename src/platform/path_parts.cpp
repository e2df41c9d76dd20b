#include "platform/path_parts.h"

#include "platform/character_scan.h"

namespace platform {

namespace {

std::size_t LastSeparator(std::string_view path, PathStyle style) {
    switch (style) {
        case PathStyle::kWindows:
            return FindLastCharacter(path, "\\/");
        case PathStyle::kPosix:
            return FindLastCharacter(path, "/");
        case PathStyle::kHost:
            break;
    }
    return FindLastCharacter(path, "\\");
}

}  // namespace

std::string_view FolderOf(std::string_view path, PathStyle style) {
    std::size_t slash = LastSeparator(path, style);
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view FolderWithSeparatorOf(std::string_view path, PathStyle style) {
    std::size_t slash = LastSeparator(path, style);
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view FileNameOf(std::string_view path, PathStyle style) {
    std::size_t slash = LastSeparator(path, style);
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view StemOf(std::string_view path, PathStyle style) {
    std::string_view name = FileNameOf(path, style);
    return name.substr(0, name.rfind('.'));
}

std::string_view ExtensionOf(std::string_view path, PathStyle style) {
    std::string_view name = FileNameOf(path, style);
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view WithoutExtensionOf(std::string_view path, PathStyle style) {
    return path.substr(0, path.size() - ExtensionOf(path, style).size());
}

}  // namespace platform
