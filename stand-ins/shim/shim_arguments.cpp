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
        // A path runs to the end of the argument or to a separator of option lists.
        std::size_t end = argument.find_first_of(",;\"=", i);
        std::string_view piece =
            argument.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        // An option letter in front of a relative path ("-I.\\inc") stays as it is.
        std::size_t start = piece.size() > 2 && piece[0] == '-' && piece[2] == '.' ? 2 : 0;
        mapped.append(piece.substr(0, start));
        std::string_view path = piece.substr(start);
        std::size_t drive = 0;
        while (drive < path.size() && !IsDriveAt(path, drive)) {
            ++drive;
        }
        for (char c : path.substr(0, drive)) {
            mapped += c == '\\' ? '/' : c;
        }
        std::string host(path.substr(drive));
        std::string native = host.empty() ? std::string() : platform::NativePath(host);
        mapped += native;
        if (!host.empty()) {
            mappings.push_back({host, native});
        } else if (path.find('\\') != std::string_view::npos) {
            std::string relative(path);
            std::string nativeRelative = relative;
            std::replace(nativeRelative.begin(), nativeRelative.end(), '\\', '/');
            mappings.push_back({relative, nativeRelative});
        }
        i += piece.size();
        if (end != std::string_view::npos) {
            mapped += argument[end];
            i = end + 1;
        }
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

bool FolderExists(const std::string& nativeFolder) {
    return platform::IsFolder(platform::HostPath(nativeFolder));
}

std::vector<std::string> FreestandingOptions(const std::string& tool) {
    if (tool == "gcc") {
        // Diagnostics as the Vexa compiler prints them, "file:line: error: ...": without a column
        // and without the quoted source line and caret below, which would be read (and counted)
        // as lines of their own.
        return {"-ffreestanding", "-fno-stack-protector", "-fno-show-column",
                "-fno-diagnostics-show-caret"};
    }
    if (tool == "ld") {
        // The compiler's own support library, which the command lines ask for with -lgcc.
        platform::ProcessResult libgcc =
            platform::RunCaptured("gcc -print-libgcc-file-name", "", 4096);
        std::string path = libgcc.started && libgcc.exitCode == 0 ? libgcc.output : std::string();
        while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
            path.pop_back();
        }
        std::size_t slash = path.rfind('/');
        if (slash != std::string::npos) {
            return {"-L" + path.substr(0, slash)};
        }
    }
    return {};
}
