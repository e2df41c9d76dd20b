// file add, file remove, group add, group remove.
#include "commands.h"
#include "console.h"
#include "host_services.h"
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

int AddFile(CommandContext& context) {
    std::string stored =
        StoredFilePath(context.arguments[0], context.startFolder, context.projectFolder);
    if (stored.empty()) {
        return ReportError("a file needs a path");
    }
    // The duplicate check uses the stored form, not the typed argument, so two spellings that
    // StoredFilePath turns into one text count as the same file.
    if (FindStoredFile(*context.root, stored) != nullptr) {
        return ReportError("the project has the file \"" + stored + "\" already");
    }
    ProjectElement* parent = ParentFromOption(context, "--group");
    if (parent == nullptr) {
        // ParentFromOption has already reported the reason, so only the exit code is left to
        // return.
        return 2;
    }
    ProjectElement* file = AppendNamed(*parent, kFileElement, kRelativePathAttribute, stored);
    if (file == nullptr) {
        return ReportError("out of memory");
    }
    // Each configuration of the project gets its own entry in the new file, under the
    // configuration's name. This happens before ElementCreated, so the plug-in receives the file
    // with its entries in place.
    for (ProjectElement* configuration : Configurations(*context.root)) {
        AddFileConfiguration(*file, AttributeText(configuration, kNameAttribute));
    }
    MarkDocumentChanged();
    context.plugin->ElementCreated(file);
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
