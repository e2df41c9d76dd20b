#include "toolchain/sample_project.h"

#include <vector>

#include "config/settings_keys.h"
#include "config/settings_table.h"

SampleProject::SampleProject() {
    root = ProjectElement::Create(element::kProjectRoot);
    ProjectElement* list = ProjectElement::Create(element::kConfigurations);
    filesElement = ProjectElement::Create(element::kFiles);
    root->AppendChild(list);
    root->AppendChild(filesElement);

    configuration = ProjectElement::Create(element::kConfiguration);
    list->AppendChild(configuration);
    Set(configuration,
        {{key::kName, "Debug"}, {key::kClockDefine, "0"}, {key::kClock, "20.000000"}});
    for (const KeyDefault& entry : SectionDefaults(element::kConfiguration)) {
        if (entry.value != nullptr) {
            configuration->SetAttribute(entry.key, entry.value);
        }
    }
    for (const char* name : {element::kOutput, element::kUser, element::kC, element::kAssembler,
                             element::kLinker, element::kDebug}) {
        ProjectElement* section = Section(configuration, name);
        for (const KeyDefault& entry : SectionDefaults(name)) {
            if (entry.value != nullptr) {
                section->SetAttribute(entry.key, entry.value);
            }
        }
    }
    Set(output(), {{key::kOutName, "0,.\\Debug\\demo"}, {key::kOutList, "0,.\\Debug"}});

    config.configurations.push_back(configuration);
    config.activeConfiguration = "Debug";
    config.projectName = "demo";
    config.mcuName = "vx300";
    config.toolchainFolder = "C:\\Vexa\\bin";
    config.compilerPath = "C:\\Vexa\\bin\\mcore-elf-gcc.exe";
    config.assemblerPath = "C:\\Vexa\\bin\\mcore-elf-as.exe";
    config.linkerPath = "C:\\Vexa\\bin\\mcore-elf-ld.exe";
}

SampleProject::~SampleProject() {
    // Only the root is deleted here, so an element that a test has detached is that test's to
    // delete.
    ProjectElement::Delete(root);
}

void SampleProject::Set(ProjectElement* element, const Values& values) {
    for (const auto& [key, value] : values) {
        if (value == nullptr) {
            Remove(element, key);
        } else {
            element->SetAttribute(key, value);
        }
    }
}

// Rebuilds the attribute list without the key: from a, b and c, removing b copies a and c, clears
// the element and sets both again in their old order. A key that is not there leaves the same
// attributes as before.
void SampleProject::Remove(ProjectElement* element, const char* key) {
    // Holds copies, because the attributes being walked are gone after ClearAttributes.
    std::vector<std::pair<std::string, std::string>> kept;
    for (const ElementAttribute* a = element->FirstAttribute(); !element->IsEnd(a); a = a->next) {
        if (std::string(a->name.c_str()) != key) {
            kept.emplace_back(a->name.c_str(), a->value.c_str());
        }
    }
    element->ClearAttributes();
    for (const auto& [name, value] : kept) {
        element->SetAttribute(name.c_str(), value.c_str());
    }
}

ProjectElement* SampleProject::Section(ProjectElement* parent, const char* name) {
    if (ProjectElement* child = parent->FindChild(name)) {
        return child;
    }
    ProjectElement* child = ProjectElement::Create(name);
    parent->AppendChild(child);
    return child;
}

ProjectElement* SampleProject::AddGroup(const char* name, ProjectElement* parent) {
    ProjectElement* group = ProjectElement::Create(element::kGroup);
    group->SetAttribute(key::kName, name);
    (parent != nullptr ? parent : filesElement)->AppendChild(group);
    return group;
}

ProjectElement* SampleProject::AddFile(const char* path, const char* type, ProjectElement* group) {
    ProjectElement* file = ProjectElement::Create(element::kFile);
    file->SetAttribute(key::kRelativePath, path);
    if (type != nullptr) {
        file->SetAttribute(key::kFileType, type);
    }
    (group != nullptr ? group : filesElement)->AppendChild(file);
    // The list follows the order of the calls, whatever group the file went into; groups are not
    // entered in the model.
    config.files.push_back(file);
    return file;
}
