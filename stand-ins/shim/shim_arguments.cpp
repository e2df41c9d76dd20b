#include "shim_arguments.h"

#include <algorithm>
#include <cctype>

#include "platform/platform.h"

namespace {

bool IsDriveAt(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) &&
           text[i + 1] == ':' && text[i + 2] == '\\' &&
           (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
}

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

std::string MapArgument(std::string_view argument, std::vector<PathMapping>& mappings) {
    std::string mapped;
    std::size_t i = 0;
    while (i < argument.size()) {
        if (IsDriveAt(argument, i)) {
            // A drive path runs to the end of the argument or to a separator of option lists.
            std::size_t end = argument.find_first_of(",;\"", i);
            std::string host(argument.substr(i, end == std::string_view::npos ? end : end - i));
            std::string native = platform::NativePath(host);
            mappings.push_back({host, native});
            mapped += native;
            i += host.size();
            continue;
        }
        mapped += argument[i] == '\\' ? '/' : argument[i];
        ++i;
    }
    return mapped;
}

std::string MapOutput(std::string output, std::vector<PathMapping> mappings) {
    // Longest first, so that a folder does not cut into a file below it.
    std::sort(mappings.begin(), mappings.end(), [](const PathMapping& a, const PathMapping& b) {
        return a.native.size() > b.native.size();
    });
    for (const PathMapping& mapping : mappings) {
        if (mapping.native != mapping.host) {
            ReplaceAll(output, mapping.native, mapping.host);
        }
    }
    return output;
}
