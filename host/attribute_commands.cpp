// get, set and show: the host's own view and edit of the project tree.
#include <optional>

#include "commands.h"
#include "config/setting_check.h"
#include "console.h"
#include "debug_record_check.h"
#include "element_target.h"
#include "host_services.h"
#include "nearest_names.h"
#include "project_json.h"

int GetAttributeCommand(CommandContext& context) {
    TargetLookup target = FindTarget(*context.root, context.arguments[0], false);
    if (target.element == nullptr) {
        return ReportError(target.error);
    }
    const std::string& key = context.arguments[1];
    const char* value = target.element->GetAttribute(key.c_str());
    if (value == nullptr) {
        std::vector<std::string> names;
        for (const ElementAttribute* node = target.element->FirstAttribute();
             !target.element->IsEnd(node); node = node->next) {
            names.emplace_back(node->name.c_str());
        }
        return ReportError(
            context.arguments[0] + " has no attribute \"" + key + "\"" + DidYouMean(key, names), 1);
    }
    PrintLine(value);
    return 0;
}

namespace {

// Where the settings table places an element: the section its keys belong to, and the level.
// Elements that the table does not describe (the project root, groups themselves, the host's
// own records below a file such as "Dependency") are the host's and are stored as given.
struct SettingsPlace {
    bool checked = false;
    std::string section;
    SettingsLevel level = SettingsLevel::Project;
};

std::string_view NameOf(const ProjectElement* element) {
    return element != nullptr ? std::string_view(element->name.c_str()) : std::string_view();
}

// The place of a child element named child below parent (existing or not).
SettingsPlace PlaceOfChild(const ProjectElement& parent, std::string_view child) {
    const std::string_view parentName = NameOf(&parent);
    if (parentName == element::kConfiguration) {
        return {true, std::string(child), SettingsLevel::Project};
    }
    if ((parentName == element::kFile || parentName == element::kGroup) &&
        child.starts_with("VEXA_")) {
        return {true, std::string(child), SettingsLevel::File};
    }
    return {};
}

SettingsPlace PlaceOf(const ProjectElement& element) {
    const std::string_view name = NameOf(&element);
    if (name == element::kConfiguration) {
        return {true, element::kConfiguration, SettingsLevel::Project};
    }
    if (name == element::kFile) {
        return {true, element::kFile, SettingsLevel::File};
    }
    return element.parent != nullptr ? PlaceOfChild(*element.parent, name) : SettingsPlace{};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Refuses a section that the table does not know at its level.
bool SectionAccepted(const SettingsPlace& place, const std::string& target) {
    if (SectionKnown(place.section, place.level)) {
        return true;
    }
    const std::vector<std::string> sections = KnownSections(place.level);
    ReportError(target + ": there is no settings section \"" + place.section + "\"" +
                (place.level == SettingsLevel::File ? " below a file or group" : "") +
                DidYouMean(place.section, sections) + " (sections: " + Joined(sections) +
                "; set --raw stores it unchecked)");
    return false;
}

// The value to store for key in place, or none after a message.
std::optional<std::string> CheckedValue(const SettingsPlace& place, const std::string& target,
                                        const std::string& key, const std::string& value) {
    if (KeyRow(place.section, key, place.level) == nullptr) {
        const std::vector<std::string> keys = SectionKeys(place.section, place.level);
        ReportError(target + ": " + place.section + " has no setting \"" + key + "\"" +
                    (place.level == SettingsLevel::File ? " at file level" : "") +
                    DidYouMean(key, keys) + " (settings: " + Joined(keys) +
                    "; set --raw stores it unchecked)");
        return std::nullopt;
    }
    SettingCheck check = CheckSetting(place.section, key, value, place.level);
    if (!check.stored) {
        ReportError(target + ": " + key + " " + check.refusal + "; " +
                    AcceptedValues(place.section, key, place.level));
        return std::nullopt;
    }
    if (place.section == element::kDebug) {
        if (std::optional<std::string> form = DebugRecordRefusal(key, value)) {
            ReportError(target + ": " + key + " \"" + value + "\" is refused; " + *form);
            return std::nullopt;
        }
    }
    return check.stored;
}

// "[--raw] TARGET KEY VALUE" or "TARGET KEY VALUE --raw": whether --raw was given; false with
// the arguments unchanged when a fourth argument is something else.
bool TakeRaw(std::vector<std::string>& arguments, bool& raw) {
    raw = false;
    if (arguments.size() == 3) {
        return true;
    }
    if (arguments.front() == "--raw") {
        arguments.erase(arguments.begin());
    } else if (arguments.back() == "--raw") {
        arguments.pop_back();
    } else {
        return false;
    }
    raw = true;
    return true;
}

}  // namespace

int SetAttributeCommand(CommandContext& context) {
    std::vector<std::string> arguments = context.arguments;
    bool raw = false;
    if (!TakeRaw(arguments, raw)) {
        return ReportError("usage: lodestar PROJECT set [--raw] TARGET KEY VALUE");
    }
    const std::string& text = arguments[0];
    const std::string& key = arguments[1];
    if (key.empty()) {
        return ReportError("an attribute needs a name");
    }
    TargetLookup target = FindTarget(*context.root, text, false);
    SettingsPlace place;
    if (target.element != nullptr) {
        place = PlaceOf(*target.element);
    } else if (target.parent != nullptr) {
        place = PlaceOfChild(*target.parent, target.missingChild);
    } else {
        return ReportError(target.error);
    }
    std::string value = arguments[2];
    if (!raw && place.checked) {
        if (!SectionAccepted(place, text)) {
            return 2;
        }
        std::optional<std::string> checked = CheckedValue(place, text, key, value);
        if (!checked) {
            return 2;
        }
        value = *checked;
    }
    // Found again to change: a missing child is made, and one that came from the dependency log
    // becomes one of this module's own.
    target = FindTarget(*context.root, text, true);
    if (target.element == nullptr) {
        return ReportError(target.error);
    }
    MarkDocumentChanged();
    if (!target.element->SetAttribute(key.c_str(), value.c_str())) {
        return ReportError("out of memory");
    }
    return 0;
}

int ShowElement(CommandContext& context) {
    // Unlike get and set, this command may run without arguments and then looks up "project".
    std::string text = context.arguments.empty() ? "project" : context.arguments[0];
    TargetLookup target = FindTarget(*context.root, text, false);
    if (target.element == nullptr) {
        return ReportError(target.error);
    }
    PrintText(ElementText(*target.element));
    return 0;
}
