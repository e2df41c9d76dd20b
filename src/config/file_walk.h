// The walk over the project's files: every "File" element below a group, in the document's order,
// going into every nested "Filter". Other elements, and elements without a name, are passed by.
#pragma once

#include "config/settings_keys.h"
#include "document/project_element.h"

template <typename Visit>
void ForEachFile(const ProjectElement* group, Visit&& visit) {
    if (group == nullptr) {
        return;
    }
    for (ProjectElement* child = group->firstChild; child != nullptr; child = child->nextSibling) {
        if (child->name.Equals(element::kFile)) {
            visit(child);
        } else if (child->name.Equals(element::kGroup)) {
            ForEachFile(child, visit);
        }
    }
}
