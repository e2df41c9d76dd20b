// Which tools a copy of the shim runs: the machine's own GCC and binutils, or those of a cross
// toolchain, as the shim's own record in the toolchain store says.
//
// The shim's record is the record whose bin folders (field 4, a relative one resolved against the
// host folder, as the plug-in resolves them) name the folder that the shim lies in; the host
// folder is the nearest folder above the shim that holds opt\Toolset.dll. Field 5 of that record,
// which the plug-in does not read, holds items separated by "?":
//
//   prefix=TEXT   put in front of the tool's name: "arm-none-eabi-" runs arm-none-eabi-gcc,
//                 arm-none-eabi-as, arm-none-eabi-ld ... (make keeps its name)
//   cpu=OPTIONS   the processor's options, separated by blanks: given to every compile and
//                 assemble, and to the compiler when the shim asks it which libgcc, libc, libm
//                 and libnosys are those of that processor
//
// for example "prefix=arm-none-eabi-?cpu=-mcpu=cortex-m3 -mthumb". An empty field 5, a record that
// names no such folder, and a shim without a store above it run the machine's own tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ShimTarget {
    std::string prefix;
    std::vector<std::string> processorOptions;
};

// Field 5 of the shim's record; none, with the reason in error, for an item that is neither
// "prefix=" nor "cpu=".
std::optional<ShimTarget> ParseShimTarget(std::string_view field, std::string& error);

// Field 5 of the first record of the store's text whose bin folders name folder (a full path,
// host form), relative candidates resolved against hostFolder; none when no record names it.
std::optional<std::string> TargetFieldFor(std::string_view storeText, std::string_view folder,
                                          std::string_view hostFolder);

// The target of the shim lying in folder (host form): from the store above it, or the machine's
// own tools. None, with the reason in error, when the store cannot be read or the field is wrong.
std::optional<ShimTarget> FindShimTarget(const std::string& folder, std::string& error);

// "-L" options naming the folders of the compiler's libgcc and, for a cross toolchain (a target
// with a prefix), of libc, libm and libnosys, as the target's compiler names them for its
// processor options; the command lines ask for them with -lgcc, -lc, -lm and -lnosys.
std::vector<std::string> LibraryFolderOptions(const ShimTarget& target);
