/*
 * Cuts a path at its last backslash without copying: the views returned point into the caller's
 * text, which must outlive them.
 */
#include "platform/path_parts.h"

namespace platform {

std::string_view FolderOf(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view FolderWithSeparatorOf(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view FileNameOf(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    // A path that ends in "\" gives an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
