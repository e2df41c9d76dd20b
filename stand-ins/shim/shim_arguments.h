// How the toolchain shim turns a Vexa tool's command line into one for the machine's own tool,
// and the tool's output back into the host's form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/native_arguments.h"

// The machine's program behind a Vexa tool name ("mcore-elf-gcc.exe" -> "gcc"); empty when the
// name is none of the eight.
std::string MachineToolFor(std::string_view toolName);

// Options that only the Vexa tools know, which the machine's tools would refuse.
bool IsVexaOnlyOption(std::string_view argument);

// Whether a folder in the file system's spelling exists. Library folders of the Vexa toolchain
// that this machine does not have are left out of the command line.
bool FolderExists(const std::string& nativeFolder);

// What the machine's tool needs besides, to build a freestanding image.
std::vector<std::string> FreestandingOptions(const std::string& tool);

// The tool's output with the native spellings of the mapped paths in host form again.
std::string MapOutput(std::string output, std::vector<platform::PathMapping> mappings);
