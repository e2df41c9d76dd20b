#include "builder/dependency_file.h"

#include <algorithm>

#include "builder/make_rules.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"
#include "platform/platform.h"

namespace {

// The host's form of a name: "/" becomes "\".
std::string HostForm(std::string name) {
    for (char& c : name) {
        c = c == '/' ? '\\' : c;
    }
    return name;
}

bool SharesATarget(const MakeRule& rule, const std::vector<std::string>& targets) {
    for (const std::string& target : rule.targets) {
        if (std::find(targets.begin(), targets.end(), target) != targets.end()) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> ParseDependencyText(
    std::string_view text, std::string_view sourceName,
    const std::function<bool(const std::string&)>& exists,
    const std::function<std::string(const std::string&)>& resolveMissing) {
    const std::string source(platform::FileNameOf(HostForm(std::string(sourceName))));
    if (source.empty()) {
        return std::nullopt;
    }
    const std::vector<MakeRule> rules = ReadMakeRules(text);
    // The rule that lists the source, and the source's place in it.
    const MakeRule* owner = nullptr;
    const MakeName* sourceItself = nullptr;
    for (const MakeRule& rule : rules) {
        for (const MakeName& name : rule.prerequisites) {
            if (platform::FileNameOf(HostForm(name.text)) == source) {
                owner = &rule;
                sourceItself = &name;
                break;
            }
        }
        if (owner != nullptr) {
            break;
        }
    }
    if (owner == nullptr) {
        return std::nullopt;
    }
    // Every rule of the source's targets adds its prerequisites; the rules that name a header
    // as a target of its own (-MP) add none.
    std::vector<std::string> names;
    for (const MakeRule& rule : rules) {
        if (&rule != owner && !SharesATarget(rule, owner->targets)) {
            continue;
        }
        for (const MakeName& prerequisite : rule.prerequisites) {
            if (&prerequisite == sourceItself) {
                continue;
            }
            std::string name = HostForm(prerequisite.text);
            if (prerequisite.endsLine && !exists(name)) {
                name = resolveMissing(name);
            }
            names.push_back(std::move(name));
        }
    }
    return names;
}

void ReadDependencyFile(BuildContext& context, const std::string& sourcePath) {
    const BuildConfig& model = context.model;
    std::string key = AbsoluteProjectPath(model.projectFile, sourcePath);
    std::string_view name = platform::FileNameOf(sourcePath);
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    if (configuration == nullptr || configuration->FindChild(element::kOutput) == nullptr) {
        return;
    }
    // In the object folder, the source's stem and ".d" (src\main.c gives main.d).
    const std::string path = PathsOf(context).DependencyFileOf(sourcePath);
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
