// file add, file remove, group add, group remove.
#include <algorithm>
#include <optional>

#include "commands.h"
#include "config/file_types.h"
#include "config/setting_check.h"
#include "console.h"
#include "host_services.h"
#include "nearest_names.h"
#include "platform/platform.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

// The group that "--NAME G" after the first argument names, or "Files" without the option.
// Null with a message when the option is malformed or names no group.
ProjectElement* ParentFromOption(CommandContext& context, const char* option) {
    // Reads arguments[0] unchecked, so callers must pass at least one argument. One argument means
    // no option; three mean the option and its group, as in "a.c --group Drivers"; two or four end
    // in the usage message.
    const std::vector<std::string>& arguments = context.arguments;
    if (arguments.size() == 1) {
        return ChildOrNew(*context.root, kFilesElement);
    }
    if (arguments.size() != 3 || arguments[1] != option) {
        ReportError("usage: " + context.command + " " + arguments[0] + " [" + option + " G]");
        return nullptr;
    }
    ProjectElement* group = FindGroup(*context.root, arguments[2]);
    if (group == nullptr) {
        ReportError("the project has no group \"" + arguments[2] + "\"");
    }
    return group;
}

// Announces an element that goes (slot 9) and removes it.
void RemoveElement(CommandContext& context, ProjectElement* element) {
    // The notification comes first because it hands the plug-in the element's pointer, which is no
    // longer valid after Delete.
    context.plugin->ElementNotify(kNotifyElementRemoved, element);
    ProjectElement::Delete(element);
    MarkDocumentChanged();
}

}  // namespace

namespace {

// What "file add" was given: the paths and the options among them.
struct FileAddition {
    std::vector<std::string> paths;
    std::optional<std::string> group;
    std::optional<std::string> type;
    bool allowMissing = false;
};

std::optional<FileAddition> ReadFileAddition(const std::vector<std::string>& arguments) {
    FileAddition addition;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--group" || argument == "--type") {
            if (i + 1 == arguments.size()) {
                ReportError("file add: " + argument + " needs a value");
                return std::nullopt;
            }
            (argument == "--group" ? addition.group : addition.type) = arguments[++i];
        } else if (argument == "--allow-missing") {
            addition.allowMissing = true;
        } else if (argument.size() > 2 && argument.starts_with("--")) {
            ReportError("file add: unknown option " + argument +
                        DidYouMean(argument, {"--group", "--type", "--allow-missing"}));
            return std::nullopt;
        } else {
            addition.paths.push_back(argument);
        }
    }
    if (addition.paths.empty()) {
        ReportError(
            "usage: lodestar PROJECT file add PATH... [--group G] [--type TYPE] "
            "[--allow-missing]");
        return std::nullopt;
    }
    return addition;
}

}  // namespace

int AddFile(CommandContext& context) {
    const std::optional<FileAddition> addition = ReadFileAddition(context.arguments);
    if (!addition) {
        return 2;
    }
    std::optional<std::string> type;
    if (addition->type) {
        SettingCheck check =
            CheckSetting(element::kFile, key::kFileType, *addition->type, SettingsLevel::File);
        if (!check.stored) {
            return ReportError("file add: --type " + *addition->type + " is refused; " +
                               AcceptedValues(element::kFile, key::kFileType, SettingsLevel::File));
        }
        type = check.stored;
    }
    ProjectElement* parent = addition->group ? FindGroup(*context.root, *addition->group)
                                             : ChildOrNew(*context.root, kFilesElement);
    if (parent == nullptr) {
        return ReportError("the project has no group \"" + addition->group.value_or("") + "\"");
    }
    // Every path is checked before any is added: a refused one changes nothing.
    std::vector<std::string> stored;
    for (const std::string& path : addition->paths) {
        std::string relative = StoredFilePath(path, context.startFolder, context.projectFolder);
        if (relative.empty()) {
            return ReportError("a file needs a path");
        }
        if (FindStoredFile(*context.root, relative) != nullptr ||
            std::find(stored.begin(), stored.end(), relative) != stored.end()) {
            return ReportError("the project has the file \"" + relative + "\" already");
        }
        if (!addition->allowMissing &&
            !platform::PathExists(AbsoluteFilePath(context.projectFolder, relative))) {
            return ReportError(path + ": no such file (--allow-missing adds it all the same)");
        }
        stored.push_back(std::move(relative));
    }
    for (const std::string& relative : stored) {
        ProjectElement* file = AppendNamed(*parent, kFileElement, kRelativePathAttribute, relative);
        if (file == nullptr) {
            return ReportError("out of memory");
        }
        for (ProjectElement* configuration : Configurations(*context.root)) {
            AddFileConfiguration(*file, AttributeText(configuration, kNameAttribute));
        }
        MarkDocumentChanged();
        context.plugin->ElementCreated(file);
        if (type) {
            // As the file properties page sets it, after slot 1 took the kind from the suffix.
            file->SetAttribute(key::kFileType, type->c_str());
            if (IsSourceType(std::stoi(*type)) && file->GetAttribute(key::kObject) == nullptr) {
                file->SetAttribute(key::kObject, ObjectNameOf(relative).c_str());
            }
        }
    }
    return 0;
}

int AddGroup(CommandContext& context) {
    const std::string& name = context.arguments[0];
    if (name.empty()) {
        return ReportError("a group needs a name");
    }
    // The search starts at the root, not at the chosen parent: --group, --parent and RemoveGroup
    // look a group up by name alone and could not tell two of the same name apart.
    if (FindGroup(*context.root, name) != nullptr) {
        return ReportError("the project has a group \"" + name + "\" already");
    }
    ProjectElement* parent = ParentFromOption(context, "--parent");
    if (parent == nullptr) {
        return 2;
    }
    ProjectElement* group = AppendNamed(*parent, kGroupElement, kNameAttribute, name);
    if (group == nullptr) {
        return ReportError("out of memory");
    }
    MarkDocumentChanged();
    context.plugin->ElementCreated(group);
    return 0;
}

int RemoveFile(CommandContext& context) {
    // The argument goes to FindFile as typed, without the StoredFilePath step that AddFile takes.
    ProjectElement* file = FindFile(*context.root, context.arguments[0]);
    if (file == nullptr) {
        return ReportError("the project has no file \"" + context.arguments[0] + "\"");
    }
    RemoveElement(context, file);
    return 0;
}

int RemoveGroup(CommandContext& context) {
    ProjectElement* group = FindGroup(*context.root, context.arguments[0]);
    if (group == nullptr) {
        return ReportError("the project has no group \"" + context.arguments[0] + "\"");
    }
    RemoveElement(context, group);
    return 0;
}
