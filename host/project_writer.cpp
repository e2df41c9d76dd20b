#include "project_json.h"
#include "stored_text.h"

nlohmann::ordered_json ElementToJson(const ProjectElement& element) {
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        attributes[NameToJsonKey(node->name.c_str())] = TextToJson(node->value.c_str());
    }
    nlohmann::ordered_json children = nlohmann::ordered_json::array();
    for (const ProjectElement* child = element.firstChild; child != nullptr;
         child = child->nextSibling) {
        children.push_back(ElementToJson(*child));
    }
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
    return ElementText(root);
}
