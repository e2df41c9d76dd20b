// Command-line arguments that name host-form paths, in the spelling the machine's own tools read
// them: what the toolchain stand-in hands the tools and what the compile database records.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One replacement made in an argument: a host-form path and its own spelling.
struct PathMapping {
    std::string host;
    std::string native;
};

// An argument with every host-form path in it in the file system's own spelling (NativePath):
// drive paths ("Z:\work\a.c", also inside "-IZ:\inc" or "-Wa,-adhlns=Z:\l\a.lst") and relative
// ones (".\inc", "-I.\inc"). A path runs to the end of the argument or to one of ",;\"=". Each
// path mapped is recorded in mappings, when given. On Windows the argument itself.
std::string NativeArgument(std::string_view argument, std::vector<PathMapping>* mappings = nullptr);

}  // namespace platform
