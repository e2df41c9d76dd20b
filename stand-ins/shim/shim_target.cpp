#include "shim_target.h"

#include <algorithm>

#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/tool_names.h"
#include "toolchain/toolchain_record.h"
#include "toolchain/toolchain_text.h"

namespace {

std::string WithoutFinalSeparators(std::string path) {
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return path;
}

// A bin folder of a record as a full path: a relative one below the host folder.
std::string ResolvedCandidate(std::string_view candidate, std::string_view hostFolder) {
    const bool absolute =
        candidate.starts_with('\\') || (candidate.size() > 1 && candidate[1] == ':');
    std::string path(candidate);
    if (!absolute) {
        path = WithoutFinalSeparators(std::string(hostFolder)) + "\\" + path;
    }
    return WithoutFinalSeparators(platform::FullPath(path));
}

std::vector<std::string> BlankSeparated(std::string_view text) {
    std::vector<std::string> words;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > at) {
            words.emplace_back(text.substr(at, end - at));
        }
        at = end + 1;
    }
    return words;
}

// The folder of a library file as the compiler names it; empty when it names none (it gives
// the bare name back then).
std::string FolderOfLibrary(std::string path) {
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) {
        path.pop_back();
    }
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::optional<ShimTarget> ParseShimTarget(std::string_view field, std::string& error) {
    ShimTarget target;
    for (const std::string& item : SplitText(field, "?")) {
        if (item.starts_with("prefix=")) {
            target.prefix = item.substr(7);
        } else if (item.starts_with("cpu=")) {
            target.processorOptions = BlankSeparated(std::string_view(item).substr(4));
        } else if (!item.empty()) {
            error = "\"" + item + "\" is neither prefix=TEXT nor cpu=OPTIONS";
            return std::nullopt;
        }
    }
    return target;
}

std::optional<std::string> TargetFieldFor(std::string_view storeText, std::string_view folder,
                                          std::string_view hostFolder) {
    const std::string wanted = WithoutFinalSeparators(std::string(folder));
    for (const std::string& text : SplitText(storeText, "*")) {
        const ToolchainRecord record = ParseToolchainRecord(text);
        for (const std::string& candidate : SplitText(record.binFolders, "?")) {
            if (!candidate.empty() && ResolvedCandidate(candidate, hostFolder) == wanted) {
                return record.field5;
            }
        }
    }
    return std::nullopt;
}

std::optional<ShimTarget> FindShimTarget(const std::string& folder, std::string& error) {
    std::string host = folder;
    while (!host.empty() && !platform::IsFile(host + "\\" + kToolchainStore)) {
        host = std::string(platform::FolderOf(host));
    }
    if (host.empty()) {
        return ShimTarget{};
    }
    const std::string store = host + "\\" + kToolchainStore;
    std::optional<std::string> text = ReadToolchainStoreText(store, kToolchainStoreKey, error);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<std::string> field = TargetFieldFor(*text, folder, host);
    std::optional<ShimTarget> target = ParseShimTarget(field.value_or(""), error);
    if (!target) {
        error = "the record of " + folder + " in " + store + ": " + error;
    }
    return target;
}

std::vector<std::string> LibraryFolderOptions(const ShimTarget& target) {
    std::string compiler = platform::QuoteArgument(target.prefix + "gcc");
    for (const std::string& option : target.processorOptions) {
        compiler += " " + platform::QuoteArgument(option);
    }
    // The machine's own linker searches the machine's C library without being told; a cross
    // linker knows only the folder of its default processor, not that of the target's.
    std::vector<const char*> libraries = {"libgcc.a"};
    if (!target.prefix.empty()) {
        libraries.insert(libraries.end(), {"libc.a", "libm.a", "libnosys.a"});
    }
    std::vector<std::string> options;
    for (const char* library : libraries) {
        platform::ProcessResult found = platform::RunCaptured(
            compiler + " " + platform::QuoteArgument(std::string("-print-file-name=") + library),
            "", 4096);
        const std::string folder =
            found.started && found.exitCode == 0 ? FolderOfLibrary(found.output) : std::string();
        const std::string option = "-L" + folder;
        if (!folder.empty() && std::find(options.begin(), options.end(), option) == options.end()) {
            options.push_back(option);
        }
    }
    return options;
}
