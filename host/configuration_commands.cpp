// new, config add, config rename, config remove, config activate.
#include "commands.h"
#include "console.h"
#include "host_services.h"
#include "project_tree.h"

namespace {

// The notify slot takes an untyped, writable pointer, hence the cast. The pointer is good only
// while text lives unchanged.
void* TextArgument(const std::string& text) {
    return const_cast<char*>(text.c_str());
}

// Without the attribute no configuration is active, so even an empty name does not match.
bool IsActive(const ProjectElement& root, const std::string& name) {
    const char* active = root.GetAttribute(kActiveAttribute);
    return active != nullptr && name == active;
}

// A new "Configuration" below "Configurations", announced through slot 1.
ProjectElement* CreateConfiguration(CommandContext& context, const std::string& name) {
    ProjectElement* configurations = ChildOrNew(*context.root, kConfigurationsElement);
    ProjectElement* configuration =
        configurations != nullptr
            ? AppendNamed(*configurations, kConfigurationElement, kNameAttribute, name)
            : nullptr;
    // The element is in the tree before the plug-in hears of it. Null means that the parent or the
    // element could not be made; nothing is announced then, and the callers report it.
    if (configuration != nullptr) {
        MarkDocumentChanged();
        context.plugin->ElementCreated(configuration);
    }
    return configuration;
}

// Gives 0 for a usable name, otherwise the exit status of an error that is already printed, so
// callers just return it.
int CheckNewName(const CommandContext& context, const std::string& name) {
    if (name.empty()) {
        return ReportError("a configuration needs a name");
    }
    if (FindConfiguration(*context.root, name) != nullptr) {
        return ReportError("the project has a configuration \"" + name + "\" already");
    }
    return 0;
}

}  // namespace

// The document is marked only when the stored name differs, but slot 2 is called either way, so
// activating the active configuration again still opens it in the plug-in.
void ActivateConfiguration(CommandContext& context, const std::string& name) {
    if (!IsActive(*context.root, name)) {
        context.root->SetAttribute(kActiveAttribute, name.c_str());
        MarkDocumentChanged();
    }
    context.plugin->OpenProject(context.root, name.c_str());
}

int NewProject(CommandContext& context) {
    const std::string& name = context.arguments[0];
    if (int status = CheckNewName(context, name)) {
        return status;
    }
    if (CreateConfiguration(context, name) == nullptr) {
        return ReportError("out of memory");
    }
    // A new project's first configuration becomes the active one; AddConfiguration leaves the
    // active one alone.
    ActivateConfiguration(context, name);
    return 0;
}

int AddConfiguration(CommandContext& context) {
    const std::string& name = context.arguments[0];
    if (int status = CheckNewName(context, name)) {
        return status;
    }
    if (CreateConfiguration(context, name) == nullptr) {
        return ReportError("out of memory");
    }
    // Runs over the files that the project has already, so that they take in the new configuration
    // too.
    ForEachFile(*context.root, [&](ProjectElement& file) { AddFileConfiguration(file, name); });
    return 0;
}

int RenameConfiguration(CommandContext& context) {
    const std::string& oldName = context.arguments[0];
    const std::string& newName = context.arguments[1];
    ProjectElement* configuration = FindConfiguration(*context.root, oldName);
    if (configuration == nullptr) {
        return ReportError("the project has no configuration \"" + oldName + "\"");
    }
    // Must come before CheckNewName, which would find this very configuration and report its name
    // as taken.
    if (newName == oldName) {
        return 0;
    }
    if (int status = CheckNewName(context, newName)) {
        return status;
    }
    bool wasActive = IsActive(*context.root, oldName);
    configuration->SetAttribute(kNameAttribute, newName.c_str());
    MarkDocumentChanged();
    context.plugin->ElementNotify(kNotifyRenamed, TextArgument(newName));
    // The root refers to the active configuration by name, so it has to follow the rename or it
    // would name one that is gone. The plug-in hears of the rename first and of the activation
    // second.
    if (wasActive) {
        context.root->SetAttribute(kActiveAttribute, newName.c_str());
        context.plugin->ElementNotify(kNotifyActivated, TextArgument(newName));
    }
    return 0;
}

int RemoveConfiguration(CommandContext& context) {
    const std::string& name = context.arguments[0];
    ProjectElement* configuration = FindConfiguration(*context.root, name);
    if (configuration == nullptr) {
        return ReportError("the project has no configuration \"" + name + "\"");
    }
    // One configuration has to remain, because front() below needs an element to activate in place
    // of a removed active one.
    if (Configurations(*context.root).size() == 1) {
        return ReportError("the last configuration cannot be removed");
    }
    bool wasActive = IsActive(*context.root, name);
    // The plug-in is told while the element still exists; after Delete the pointer must not be
    // used.
    context.plugin->ElementNotify(kNotifyElementRemoved, configuration);
    ProjectElement::Delete(configuration);
    MarkDocumentChanged();
    // The list is read again after the deletion: with Debug active and Release behind it, removing
    // Debug activates Release.
    if (wasActive) {
        ActivateConfiguration(context,
                              AttributeText(Configurations(*context.root).front(), kNameAttribute));
    }
    return 0;
}

int ActivateConfigurationCommand(CommandContext& context) {
    const std::string& name = context.arguments[0];
    // ActivateConfiguration stores whatever name it is given, so an unknown one has to be stopped
    // here.
    if (FindConfiguration(*context.root, name) == nullptr) {
        return ReportError("the project has no configuration \"" + name + "\"");
    }
    ActivateConfiguration(context, name);
    return 0;
}
