#include "support/fake_host.h"

#include "platform/platform.h"

FakeHost* FakeHost::current = nullptr;

namespace {

int UpdateElement(ProjectElement* element, ProjectElement* copy) {
    ++FakeHost::current->updates;
    if (element == copy && element->name.Equals("File")) {
        const char* path = element->GetAttribute("RelativePath");
        FakeHost::current->announcedFiles.emplace_back(path != nullptr ? path : "");
        if (FakeHost::current->onAnnouncedFile) {
            FakeHost::current->onAnnouncedFile(element);
        }
        return 1;
    }
    if (element == copy) {
        ++FakeHost::current->selfUpdates;  // nothing to take over
        return 1;
    }
    element->ClearAttributes();
    for (const ElementAttribute* a = copy->FirstAttribute(); !copy->IsEnd(a); a = a->next) {
        element->SetAttribute(a->name.c_str(), a->value.c_str());
    }
    return 1;
}

// Finds the child or creates it, so it does not return null for a missing name. The last argument
// is ignored.
ProjectElement* GetChildElement(ProjectElement* parent, const char* name, int) {
    if (ProjectElement* child = parent->FindChild(name)) {
        return child;
    }
    ProjectElement* child = ProjectElement::Create(name);
    parent->AppendChild(child);
    return child;
}

int RemoveChildElement(ProjectElement* parent, ProjectElement* child) {
    // Detached first, so that the parent's list does not keep a pointer to a deleted element.
    parent->DetachChild(child);
    ProjectElement::Delete(child);
    return 1;
}

int OutputText(const char* text, int) {
    FakeHost::current->output.emplace_back(text);
    return 1;
}

int BeginOutput() {
    return 1;
}

int DeviceSelected(const DeviceRecord* device) {
    FakeHost::current->devicesSelected.emplace_back(device != nullptr ? device->name : "-");
    return 1;
}

}  // namespace

FakeHost::FakeHost(PluginInterface* table) : table_(table) {
    current = this;
    folder = MakeTempFolder("vexa-plugin-");
    hostFolder = folder + "\\";
    projectFile = folder + "\\demo.prj";
    // The destructor passes only root to Delete. The two containers hang below it, as does
    // whatever the Add methods append to them.
    root = ProjectElement::Create("LodestarProject");
    configurations = ProjectElement::Create("Configurations");
    filesElement = ProjectElement::Create("Files");
    root->AppendChild(configurations);
    root->AppendChild(filesElement);
    table->UpdateElement = UpdateElement;
    table->GetChildElement = GetChildElement;
    table->RemoveChildElement = RemoveChildElement;
    table->OutputText = OutputText;
    table->BeginOutput = BeginOutput;
    table->DeviceSelected = DeviceSelected;
}

FakeHost::~FakeHost() {
    ProjectElement::Delete(root);
    // Windows does not remove a folder that is a process's current one, so the process leaves the
    // project folder before the tree is deleted.
    platform::SetCurrentFolder(platform::TempFolder());
    RemoveTree(folder);
    current = nullptr;
}

ProjectElement* FakeHost::AddConfiguration(const char* name) {
    ProjectElement* configuration = ProjectElement::Create("Configuration");
    configuration->SetAttribute("Name", name);
    configurations->AppendChild(configuration);
    return configuration;
}

// Adds only the element, below "Files" when no group is given. It creates nothing on disk and does
// not tell the plug-in; the fixture's NewFile calls ElementCreated afterwards.
ProjectElement* FakeHost::AddFile(const char* relativePath, ProjectElement* group) {
    ProjectElement* file = ProjectElement::Create("File");
    file->SetAttribute("RelativePath", relativePath);
    (group != nullptr ? group : filesElement)->AppendChild(file);
    return file;
}

ProjectElement* FakeHost::AddGroup(const char* name, ProjectElement* parent) {
    ProjectElement* group = ProjectElement::Create("Filter");
    group->SetAttribute("Name", name);
    (parent != nullptr ? parent : filesElement)->AppendChild(group);
    return group;
}

ProjectElement* FakeHost::AddNamedChild(ProjectElement* parent, const char* name) {
    ProjectElement* child = ProjectElement::Create("FileConfiguration");
    child->SetAttribute("Name", name);
    parent->AppendChild(child);
    return child;
}

// The pointers refer to this object's own strings and block, so they hold only while the host
// lives and those strings are not changed.
HostInfo FakeHost::Info() {
    HostInfo info{};
    info.hostFolder = hostFolder.c_str();
    info.projectFile = projectFile.c_str();
    info.toolchainBlock = toolchainBlock_.data();
    info.toolchainName = "";
    return info;
}

std::vector<std::string> ChildNames(const ProjectElement* element) {
    std::vector<std::string> names;
    for (const ProjectElement* c = element->firstChild; c != nullptr; c = c->nextSibling) {
        names.emplace_back(c->name.c_str());
    }
    return names;
}

std::vector<std::string> ChildNameAttributes(const ProjectElement* element) {
    std::vector<std::string> names;
    for (const ProjectElement* c = element->firstChild; c != nullptr; c = c->nextSibling) {
        const char* name = c->GetAttribute("Name");
        // The placeholder keeps the result in step with the children, one entry for each.
        names.emplace_back(name != nullptr ? name : "-");
    }
    return names;
}
