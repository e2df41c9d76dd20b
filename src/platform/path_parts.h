// The parts of a path in the host's form, cut at its last "\". These are the only places that cut
// a path so; every other piece of code asks them.
#pragma once

#include <string_view>

namespace platform {

// Up to, not including, the last "\"; empty when there is none ("Z:\p\demo.prj" gives "Z:\p").
std::string_view FolderOf(std::string_view path);

// Up to and including the last "\"; empty when there is none ("Z:\p\demo.prj" gives "Z:\p\").
std::string_view FolderWithSeparatorOf(std::string_view path);

// After the last "\"; the whole path when there is none ("Z:\p\demo.prj" gives "demo.prj").
std::string_view FileNameOf(std::string_view path);

}  // namespace platform
