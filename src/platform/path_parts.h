// The parts of a path: its folder, its file name, and the file name's stem and extension. These
// are the only places that cut a path so; every other piece of code asks them.
//
// A path is cut at its last separator, which its style says: the host's form that every path of
// the plug-in and the host has ("Z:\p\demo.prj"), the form Windows itself reads (either slash), or
// the POSIX form of the Linux file system.
#pragma once

#include <string_view>

namespace platform {

enum class PathStyle {
    kHost,     // "\"
    kWindows,  // "\" or "/"
    kPosix,    // "/"
};

// Up to, not including, the last separator; empty when there is none ("Z:\p\demo.prj" gives
// "Z:\p").
std::string_view FolderOf(std::string_view path, PathStyle style = PathStyle::kHost);

// Up to and including the last separator; empty when there is none ("Z:\p\demo.prj" gives
// "Z:\p\").
std::string_view FolderWithSeparatorOf(std::string_view path, PathStyle style = PathStyle::kHost);

// After the last separator; the whole path when there is none ("Z:\p\demo.prj" gives "demo.prj").
std::string_view FileNameOf(std::string_view path, PathStyle style = PathStyle::kHost);

// The file name up to, not including, its last "."; the whole file name when it has none
// ("Z:\p\demo.prj" gives "demo", "Z:\p.d\Makefile" gives "Makefile").
std::string_view StemOf(std::string_view path, PathStyle style = PathStyle::kHost);

// The file name from its last "." on; empty when it has none ("Z:\p\demo.prj" gives ".prj",
// "main." gives ".").
std::string_view ExtensionOf(std::string_view path, PathStyle style = PathStyle::kHost);

// The path up to, not including, its file name's last "."; the whole path when the file name has
// none ("Z:\p\demo.prj" gives "Z:\p\demo").
std::string_view WithoutExtensionOf(std::string_view path, PathStyle style = PathStyle::kHost);

}  // namespace platform
