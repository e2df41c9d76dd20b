#include "dependency_store.h"
#include "project_json.h"
#include "project_tree.h"
#include "stored_text.h"

bool IsSourcePrerequisite(const ProjectElement& parent, const ProjectElement& child) {
    return child.name.Equals(kDependencyElement) && parent.name.Equals(kFileElement) &&
           IsSourceFile(parent);
}

// The filter is asked about each child with its parent, so a child left out takes its whole
// subtree with it, and the starting element itself is not tested.
nlohmann::ordered_json ElementToJson(const ProjectElement& element,
                                     bool (*leave)(const ProjectElement& parent,
                                                   const ProjectElement& child)) {
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        attributes[NameToJsonKey(node->name.c_str())] = TextToJson(node->value.c_str());
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const ProjectElement* child = element.firstChild; child != nullptr;
         child = child->nextSibling) {
        if (leave == nullptr || !leave(element, *child)) {
            children.push_back(ElementToJson(*child, leave));
        }
    }
    // The ordered JSON type keeps insertion order, so these assignments fix the order of members
    // in the text.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["name"] = TextToJson(element.name.c_str());
    json["attributes"] = std::move(attributes);
    json["children"] = std::move(children);
    return json;
}

std::string ElementText(const ProjectElement& element) {
    return ElementToJson(element).dump(2) + "\n";
}

std::string ProjectText(const ProjectElement& root) {
    return ElementToJson(root, IsSourcePrerequisite).dump(2) + "\n";
}
