#include "host_services.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "project_tree.h"
#include "result_line.h"

namespace {

// Not owned: it points at a state of the caller, which must register null before that state ends,
// as RegisteredState does.
HostState* g_hostState = nullptr;

using AttributeList = std::vector<std::pair<std::string, std::string>>;

// Copies names and values in their order, so the list outlives changes to the element, and
// comparing two lists also compares the order.
AttributeList AttributesOf(const ProjectElement& element) {
    AttributeList list;
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        list.emplace_back(node->name.c_str(), node->value.c_str());
    }
    return list;
}

}  // namespace

void SetHostState(HostState* state) {
    g_hostState = state;
}

HostState* CurrentHostState() {
    return g_hostState;
}

void MarkDocumentChanged() {
    if (g_hostState != nullptr) {
        g_hostState->changed = true;
    }
}

// Leaves changed alone, so that SaveDocument can update the log without rewriting the project file
// for it.
void MarkDependenciesChanged() {
    if (g_hostState != nullptr) {
        g_hostState->dependenciesChanged = true;
    }
}

int HostUpdateElement(ProjectElement* element, ProjectElement* copy) {
    if (element == nullptr || copy == nullptr || !element->IsOwnElement()) {
        return 0;
    }
    if (element == copy) {
        if (g_hostState != nullptr) {
            ++g_hostState->announcements;
        }
        if (g_hostState != nullptr && g_hostState->announced) {
            g_hostState->announced(*element);
        }
        return 0;
    }
    // The copy's texts are taken first: the copy may share nothing with element, but reading it
    // completely before element changes keeps that question out.
    AttributeList wanted = AttributesOf(*copy);
    if (wanted == AttributesOf(*element)) {
        return 1;
    }
    element->ClearAttributes();
    MarkDocumentChanged();
    for (const auto& [name, value] : wanted) {
        if (!element->SetAttribute(name.c_str(), value.c_str())) {
            return 0;
        }
    }
    return 1;
}

ProjectElement* HostGetChildElement(ProjectElement* parent, const char* name, int) {
    if (parent == nullptr || name == nullptr || *name == '\0') {
        return nullptr;
    }
    if (ProjectElement* child = parent->FindChild(name)) {
        return child;
    }
    ProjectElement* child = ProjectElement::Create(name);
    if (child == nullptr) {
        return nullptr;
    }
    // From here on the tree holds the child. An existing child was returned above without marking
    // the document.
    parent->AppendChild(child);
    MarkDocumentChanged();
    return child;
}

int HostRemoveChildElement(ProjectElement* parent, ProjectElement* child) {
    // A child of another parent is refused and stays untouched.
    if (parent == nullptr || child == nullptr || child->parent != parent) {
        return 0;
    }
    ProjectElement::Delete(child);
    MarkDocumentChanged();
    return 1;
}

int HostOutputText(const char* text, int) {
    if (text == nullptr) {
        return 0;
    }
    const std::size_t length = std::strlen(text);
    if (g_hostState != nullptr && g_hostState->gccDiagnostics) {
        const std::string shown = InGccForm({text, length}, *g_hostState->gccDiagnostics);
        std::fwrite(shown.data(), 1, shown.size(), stdout);
    } else {
        std::fwrite(text, 1, length, stdout);
    }
    std::fflush(stdout);
    if (g_hostState != nullptr) {
        if (std::optional<int> errors = ResultLineErrors({text, length})) {
            g_hostState->resultErrors = errors;
        }
    }
    return 1;
}

int HostBeginOutput() {
    std::fflush(stdout);
    return 1;
}

int HostDeviceSelected(const DeviceRecord* device) {
    if (device == nullptr || device->name == nullptr || g_hostState == nullptr ||
        g_hostState->root == nullptr) {
        return 0;
    }
    // Choosing the stored device again does not mark the document.
    if (AttributeText(g_hostState->root, kDeviceAttribute) != device->name) {
        g_hostState->root->SetAttribute(kDeviceAttribute, device->name);
        MarkDocumentChanged();
    }
    return 1;
}

void FillHostSlots(PluginInterface& table) {
    table.UpdateElement = HostUpdateElement;
    table.GetChildElement = HostGetChildElement;
    table.RemoveChildElement = HostRemoveChildElement;
    table.RunCommand = HostRunCommand;
    table.OutputText = HostOutputText;
    table.BeginOutput = HostBeginOutput;
    table.DeviceSelected = HostDeviceSelected;
}

// The count lives in the registered state, so it reads 0 when there is none.
int CommandsRun() {
    return g_hostState != nullptr ? g_hostState->commandsRun : 0;
}

void CountCommandRun() {
    if (g_hostState != nullptr) {
        ++g_hostState->commandsRun;
    }
}
