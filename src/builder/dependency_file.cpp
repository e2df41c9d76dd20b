#include "builder/dependency_file.h"

#include "builder/output_paths.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view TrimFront(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimBack(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// "\ " becomes " " and "/" becomes "\".
std::string Unescape(std::string_view name) {
    std::string plain;
    plain.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 1 < name.size() && name[i + 1] == ' ') {
            continue;
        }
        plain += name[i] == '/' ? '\\' : name[i];
    }
    return plain;
}

void ReadLine(std::string_view line, std::vector<std::string>& names,
              const std::function<bool(const std::string&)>& exists,
              const std::function<std::string(const std::string&)>& resolveMissing) {
    if (!line.empty() && line.back() == '\\') {
        line = TrimBack(line.substr(0, line.size() - 1));
    }
    // A blank ends a name unless it opens the line or follows a backslash.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == ' ' && line[i - 1] != '\\') {
            names.push_back(Unescape(line.substr(0, i)));
            line = line.substr(i + 1);
            i = 0;
        }
    }
    if (line.empty()) {
        return;
    }
    std::string last = Unescape(line);
    if (!exists(last)) {
        last = resolveMissing(last);
    }
    names.push_back(std::move(last));
}

}  // namespace

std::optional<std::vector<std::string>> ParseDependencyText(
    std::string_view text, std::string_view sourceName,
    const std::function<bool(const std::string&)>& exists,
    const std::function<std::string(const std::string&)>& resolveMissing) {
    std::string escaped;
    for (char c : sourceName) {
        escaped += c == ' ' ? std::string("\\ ") : std::string(1, c);
    }
    std::size_t found = text.find(escaped);
    if (escaped.empty() || found == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = TrimFront(text.substr(found + escaped.size()));
    std::vector<std::string> names;
    while (!rest.empty()) {
        std::size_t feed = rest.find('\n');
        std::string_view line = rest.substr(0, feed);
        // Lines end with CR LF or with LF alone; a last line may have no line end at all.
        if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        rest =
            feed == std::string_view::npos ? std::string_view() : TrimFront(rest.substr(feed + 1));
        ReadLine(line, names, exists, resolveMissing);
    }
    return names;
}

std::string DependencyFilePath(const BuildConfig& model, std::string_view sourcePath) {
    std::string_view name = platform::FileNameOf(sourcePath);
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {};
    }
    return ObjectFolder(model) + std::string(name.substr(0, dot + 1)) + "d";
}

void ReadDependencyFile(BuildContext& context, const std::string& sourcePath) {
    const BuildConfig& model = context.model;
    std::string key = AbsoluteProjectPath(model.projectFile, sourcePath);
    std::string_view name = platform::FileNameOf(sourcePath);
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    if (configuration == nullptr || configuration->FindChild(element::kOutput) == nullptr) {
        return;
    }
    const std::string path = DependencyFilePath(model, sourcePath);
    std::string text;
    if (path.empty() || !context.disk.ReadFile(path, text)) {
        return;
    }
    std::optional<std::vector<std::string>> names = ParseDependencyText(
        text, name, [&](const std::string& path) { return context.disk.Exists(path); },
        [&](const std::string& path) {
            std::size_t firstDot = path.find('.');
            return platform::FullPath(
                model.toolchainFolder + "\\" +
                (firstDot == std::string::npos ? path : path.substr(firstDot)));
        });
    if (names) {
        context.state.headers[key] = HeaderSet(names->begin(), names->end());
    }
}
