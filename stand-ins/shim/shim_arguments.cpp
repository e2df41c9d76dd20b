#include "shim_arguments.h"

#include <algorithm>
#include <cctype>

#include "platform/platform.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) {
        return;
    }
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string MachineToolFor(std::string_view toolName) {
    std::string name(toolName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.size() > 4 && name.ends_with(".exe")) {
        name.resize(name.size() - 4);
    }
    if (name == "make") {
        return "make";
    }
    constexpr std::string_view kPrefix = "mcore-elf-";
    if (!name.starts_with(kPrefix)) {
        return {};
    }
    std::string tool = name.substr(kPrefix.size());
    for (const char* known : {"gcc", "as", "ld", "ar", "objcopy", "objdump", "size"}) {
        if (tool == known) {
            return tool;
        }
    }
    return {};
}

bool IsVexaOnlyOption(std::string_view argument) {
    for (std::string_view option : {"-mz5", "-mno-div", "-mbig-endian", "-mlittle-endian", "-EB",
                                    "-EL", "--target=elf32-mcore-big"}) {
        if (argument == option) {
            return true;
        }
    }
    return false;
}

std::string MapOutput(std::string output, std::vector<platform::PathMapping> mappings) {
    // Longest first, so that a folder does not cut into a file below it.
    std::sort(mappings.begin(), mappings.end(),
              [](const platform::PathMapping& a, const platform::PathMapping& b) {
                  return a.native.size() > b.native.size();
              });
    for (const platform::PathMapping& mapping : mappings) {
        if (mapping.native != mapping.host) {
            ReplaceAll(output, mapping.native, mapping.host);
        }
    }
    return output;
}

bool FolderExists(const std::string& nativeFolder) {
    return platform::IsFolder(platform::HostPath(nativeFolder));
}

std::vector<std::string> FreestandingOptions(const std::string& tool) {
    if (tool == "gcc") {
        // Diagnostics as the Vexa compiler prints them, "file:line: error: ...": without a
        // column. The source that GCC quotes under each stays, as the cross compilers print it.
        return {"-ffreestanding", "-fno-stack-protector", "-fno-show-column"};
    }
    return {};
}
