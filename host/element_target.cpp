#include "element_target.h"

#include <algorithm>
#include <utility>

#include "dependency_elements.h"
#include "nearest_names.h"
#include "project_tree.h"

namespace {

// One accepted opening word; named tells whether a name must follow it or just an optional
// "/CHILD".
struct KindWord {
    std::string_view word;
    ElementTarget::Kind kind;
    bool named;
};

// "config" also matches the start of "config:Debug", but the rest ":Debug" fits no unnamed form,
// so the loop in ReadTarget goes on to "config:".
constexpr KindWord kKinds[] = {
    {"project", ElementTarget::Kind::Project, false},
    {"config", ElementTarget::Kind::ActiveConfiguration, false},
    {"config:", ElementTarget::Kind::Configuration, true},
    {"file:", ElementTarget::Kind::File, true},
    {"group:", ElementTarget::Kind::Group, true},
};

std::vector<ElementTarget> NamedReadings(ElementTarget::Kind kind, std::string_view rest) {
    std::vector<ElementTarget> readings;
    if (rest.empty()) {
        return readings;
    }
    readings.push_back(ElementTarget{kind, std::string(rest), {}});
    // "src/main.c" gives the name "src/main.c", then "src" with the child "main.c". A slash at
    // either end of the text gives no second reading, as name or child would be empty.
    std::size_t slash = rest.rfind('/');
    if (slash != std::string_view::npos && slash > 0 && slash + 1 < rest.size()) {
        readings.push_back(ElementTarget{kind, std::string(rest.substr(0, slash)),
                                         std::string(rest.substr(slash + 1))});
    }
    return readings;
}

// Looks up the element alone; target.child is left to FindTarget.
ProjectElement* FindNamed(ProjectElement& root, const ElementTarget& target) {
    switch (target.kind) {
        case ElementTarget::Kind::Project:
            return &root;
        case ElementTarget::Kind::ActiveConfiguration:
            return ActiveConfiguration(root);
        case ElementTarget::Kind::Configuration:
            return FindConfiguration(root, target.name);
        case ElementTarget::Kind::File:
            return FindFile(root, target.name);
        case ElementTarget::Kind::Group:
            return FindGroup(root, target.name);
    }
    return nullptr;
}

// A stored path as a target with "/": ".\src\main.c" gives "file:src/main.c".
std::string FileTarget(std::string path) {
    if (path.starts_with(".\\")) {
        path.erase(0, 2);
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return "file:" + path;
}

void AddGroups(const ProjectElement& element, std::vector<std::string>& names) {
    for (ProjectElement* child = element.firstChild; child != nullptr; child = child->nextSibling) {
        if (child->name.Equals(kGroupElement)) {
            names.push_back("group:" + AttributeText(child, kNameAttribute));
            AddGroups(*child, names);
        }
    }
}

TargetLookup Found(ProjectElement* element) {
    TargetLookup lookup;
    lookup.element = element;
    return lookup;
}

TargetLookup Refused(std::string error) {
    TargetLookup lookup;
    lookup.error = std::move(error);
    return lookup;
}

}  // namespace

std::vector<std::string> TargetNames(const ProjectElement& root) {
    std::vector<std::string> names{"project", "config"};
    for (ProjectElement* configuration : Configurations(root)) {
        names.push_back("config:" + AttributeText(configuration, kNameAttribute));
    }
    ForEachFile(root, [&](ProjectElement& file) {
        names.push_back(FileTarget(AttributeText(&file, kRelativePathAttribute)));
    });
    if (const ProjectElement* files = root.FindChild(kFilesElement)) {
        AddGroups(*files, names);
    }
    return names;
}

std::vector<ElementTarget> ReadTarget(std::string_view text) {
    for (const KindWord& kind : kKinds) {
        if (!text.starts_with(kind.word)) {
            continue;
        }
        std::string_view rest = text.substr(kind.word.size());
        if (kind.named) {
            return NamedReadings(kind.kind, rest);
        }
        if (rest.empty()) {
            return {ElementTarget{kind.kind, {}, {}}};
        }
        // "config/VEXA_CParam" passes with the child "VEXA_CParam"; "config/" and "config/a/b" do
        // not.
        if (rest.size() > 1 && rest[0] == '/' && rest.find('/', 1) == std::string_view::npos) {
            return {ElementTarget{kind.kind, {}, std::string(rest.substr(1))}};
        }
    }
    return {};
}

TargetLookup FindTarget(ProjectElement& root, std::string_view text, bool createChild) {
    std::vector<ElementTarget> readings = ReadTarget(text);
    if (readings.empty()) {
        return Refused("unknown target \"" + std::string(text) + "\"" +
                       DidYouMean(text, TargetNames(root)) +
                       " (project, config, config:NAME, file:PATH or group:NAME, "
                       "optionally followed by /CHILD)");
    }
    for (const ElementTarget& reading : readings) {
        ProjectElement* element = FindNamed(root, reading);
        if (element == nullptr) {
            continue;
        }
        if (reading.child.empty()) {
            return Found(element);
        }
        ProjectElement* child = element->FindChild(reading.child.c_str());
        if (child == nullptr && createChild) {
            child = ChildOrNew(*element, reading.child.c_str());
        } else if (createChild) {
            child = OwnInPlace(child);  // one that is to change is of this module
        }
        if (child != nullptr) {
            return Found(child);
        }
        TargetLookup missing = Refused("target \"" + std::string(text) +
                                       "\" has no child element \"" + reading.child + "\"");
        missing.parent = element;
        missing.missingChild = reading.child;
        return missing;
    }
    if (readings.front().kind == ElementTarget::Kind::ActiveConfiguration) {
        return Refused("the project has no active configuration");
    }
    return Refused("target \"" + std::string(text) + "\": no such element in the project" +
                   DidYouMean(text, TargetNames(root)));
}

bool TargetNamesChild(std::string_view text, std::string_view child) {
    for (const ElementTarget& reading : ReadTarget(text)) {
        if (reading.child == child) {
            return true;
        }
    }
    return false;
}
