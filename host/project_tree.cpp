/*
 * Searches and extends the project's element tree. Look-ups for files and groups start at the
 * "Files" child of the root and go through one recursive walk, which enters groups but no other
 * elements; configurations are a flat list below their own parent. Results are pointers into the
 * tree, not copies, so they are good only while the element stays in it. A missing section counts
 * as an empty one, giving null, an empty list or no visits.
 */
#include "project_tree.h"

#include <algorithm>

namespace {

// Visits every child of element in document order, and the children of its groups at any depth
// (a group's own children right after the group).
void Walk(const ProjectElement& element, const std::function<void(ProjectElement&)>& visit) {
    // The next sibling and the group's children are read after visit returns, so visit must not
    // delete or detach the element it is given.
    for (ProjectElement* child = element.firstChild; child != nullptr; child = child->nextSibling) {
        visit(*child);
        // Children of other elements are not visited; a file's per-configuration entries, for
        // example, are passed over.
        if (child->name.Equals(kGroupElement)) {
            Walk(*child, visit);
        }
    }
}

// Gives the first match in document order. Walk cannot be stopped early, so once found is set the
// remaining elements are visited but skipped.
ProjectElement* FindBelowFiles(const ProjectElement& root, const char* elementName,
                               const char* attribute, const std::string& value) {
    const ProjectElement* files = root.FindChild(kFilesElement);
    if (files == nullptr) {
        return nullptr;
    }
    ProjectElement* found = nullptr;
    Walk(*files, [&](ProjectElement& element) {
        if (found == nullptr && element.name.Equals(elementName)) {
            const char* text = element.GetAttribute(attribute);
            if (text != nullptr && value == text) {
                found = &element;
            }
        }
    });
    return found;
}

}  // namespace

// A null element, a missing attribute and an empty one all give the same empty text; a caller that
// must tell them apart has to use GetAttribute.
std::string AttributeText(const ProjectElement* element, const char* name) {
    const char* text = element != nullptr ? element->GetAttribute(name) : nullptr;
    return text != nullptr ? text : "";
}

ProjectElement* ChildOrNew(ProjectElement& parent, const char* name) {
    if (ProjectElement* child = parent.FindChild(name)) {
        return child;
    }
    ProjectElement* child = ProjectElement::Create(name);
    if (child != nullptr) {
        parent.AppendChild(child);
    }
    return child;
}

// The element joins the parent only after its attribute is set. If that fails it is still
// unattached, so it is deleted here and the parent stays unchanged.
ProjectElement* AppendNamed(ProjectElement& parent, const char* elementName,
                            const char* attributeName, const std::string& value) {
    ProjectElement* element = ProjectElement::Create(elementName);
    if (element == nullptr) {
        return nullptr;
    }
    if (!element->SetAttribute(attributeName, value.c_str())) {
        ProjectElement::Delete(element);
        return nullptr;
    }
    parent.AppendChild(element);
    return element;
}

// The list is a snapshot: configurations added later do not appear in it, and children with
// another element name are left out.
std::vector<ProjectElement*> Configurations(const ProjectElement& root) {
    std::vector<ProjectElement*> list;
    const ProjectElement* configurations = root.FindChild(kConfigurationsElement);
    if (configurations == nullptr) {
        return list;
    }
    for (ProjectElement* child = configurations->firstChild; child != nullptr;
         child = child->nextSibling) {
        if (child->name.Equals(kConfigurationElement)) {
            list.push_back(child);
        }
    }
    return list;
}

// Names are compared exactly, case included, and the first of several equal names wins.
ProjectElement* FindConfiguration(const ProjectElement& root, const std::string& name) {
    for (ProjectElement* configuration : Configurations(root)) {
        const char* text = configuration->GetAttribute(kNameAttribute);
        if (text != nullptr && name == text) {
            return configuration;
        }
    }
    return nullptr;
}

ProjectElement* ActiveConfiguration(const ProjectElement& root) {
    const char* active = root.GetAttribute(kActiveAttribute);
    return active != nullptr ? FindConfiguration(root, active) : nullptr;
}

void ForEachFile(const ProjectElement& root, const std::function<void(ProjectElement&)>& visit) {
    const ProjectElement* files = root.FindChild(kFilesElement);
    if (files == nullptr) {
        return;
    }
    Walk(*files, [&](ProjectElement& element) {
        if (element.name.Equals(kFileElement)) {
            visit(element);
        }
    });
}

// Separators are replaced first so that the loop has one prefix to look for. It repeats:
// "././src/a.c" becomes ".\.\src\a.c" and then "src\a.c". Letter case, ".." and a ".\" further
// inside are kept, so paths that differ in those do not match.
std::string FilePathKey(std::string_view path) {
    std::string key(path);
    std::replace(key.begin(), key.end(), '/', '\\');
    while (key.starts_with(".\\")) {
        key.erase(0, 2);
    }
    return key;
}

ProjectElement* FindStoredFile(const ProjectElement& root, const std::string& stored) {
    return FindBelowFiles(root, kFileElement, kRelativePathAttribute, stored);
}

// The exact search runs over the whole tree before the looser one. With "src/a.c" stored ahead of
// "src\a.c", asking for "src\a.c" therefore finds the second, although both have the same key.
ProjectElement* FindFile(const ProjectElement& root, const std::string& path) {
    if (ProjectElement* file = FindStoredFile(root, path)) {
        return file;
    }
    const ProjectElement* files = root.FindChild(kFilesElement);
    if (files == nullptr) {
        return nullptr;
    }
    const std::string key = FilePathKey(path);
    ProjectElement* found = nullptr;
    Walk(*files, [&](ProjectElement& element) {
        const char* stored = element.GetAttribute(kRelativePathAttribute);
        if (found == nullptr && element.name.Equals(kFileElement) && stored != nullptr &&
            FilePathKey(stored) == key) {
            found = &element;
        }
    });
    return found;
}

ProjectElement* FindGroup(const ProjectElement& root, const std::string& name) {
    return FindBelowFiles(root, kGroupElement, kNameAttribute, name);
}

// Appends without looking for an existing entry, so a second call with the same name adds a second
// child.
bool AddFileConfiguration(ProjectElement& file, const std::string& configuration) {
    return AppendNamed(file, kFileConfigurationElement, kNameAttribute, configuration) != nullptr;
}
