// get, set and show: the host's own view and edit of the project tree.
#include "commands.h"
#include "console.h"
#include "element_target.h"
#include "host_services.h"
#include "project_json.h"

// Each command resolves its first argument to an element through FindTarget, returns the lookup's
// own error when there is none, and otherwise reads, writes or prints that element.
int GetAttributeCommand(CommandContext& context) {
    TargetLookup target = FindTarget(*context.root, context.arguments[0], false);
    if (target.element == nullptr) {
        return ReportError(target.error);
    }
    const std::string& key = context.arguments[1];
    const char* value = target.element->GetAttribute(key.c_str());
    // Null means the attribute is absent and is reported with an explicit 1; an empty value is not
    // null and is printed.
    if (value == nullptr) {
        return ReportError(context.arguments[0] + " has no attribute \"" + key + "\"", 1);
    }
    PrintLine(value);
    return 0;
}

int SetAttributeCommand(CommandContext& context) {
    TargetLookup target = FindTarget(*context.root, context.arguments[0], true);
    if (target.element == nullptr) {
        return ReportError(target.error);
    }
    const std::string& key = context.arguments[1];
    if (key.empty()) {
        return ReportError("an attribute needs a name");
    }
    // Marked before the write, so the mark stays even if SetAttribute fails; a failed lookup or
    // empty name returns earlier, leaving it unset.
    MarkDocumentChanged();
    if (!target.element->SetAttribute(key.c_str(), context.arguments[2].c_str())) {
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
