#include "project_nesting.h"

#include "json_tree.h"
#include "project_json.h"
#include "project_tree.h"
#include "stored_text.h"

namespace {

// The objects and arrays that an element at depth (the root at 0) nests around its values.
std::size_t ElementNesting(const ProjectElement& element, std::size_t depth) {
    // Its object, then its attributes object and children array; a value in bytes is an object.
    std::size_t nesting = 2 * depth + 2;
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        if (!PlainSpelling(node->value.c_str())) {
            return nesting + 1;
        }
    }
    return nesting;
}

// The nearest group or file at or above element, as a message names it.
std::string Describe(const ProjectElement* element) {
    for (const ProjectElement* at = element; at != nullptr; at = at->parent) {
        if (at->name.Equals(kGroupElement)) {
            return "group \"" + AttributeText(at, kNameAttribute) + "\"";
        }
        if (at->name.Equals(kFileElement)) {
            return "file \"" + AttributeText(at, kRelativePathAttribute) + "\"";
        }
    }
    return "element \"" + std::string(element->name.c_str()) + "\"";
}

}  // namespace

ProjectNesting MeasureProjectNesting(const ProjectElement& root) {
    ProjectNesting deepest{ElementNesting(root, 0), 0, &root};
    // Depth first without recursion, so that no tree is too deep to be measured.
    const ProjectElement* element = &root;
    std::size_t depth = 0;
    const ProjectElement* child = root.firstChild;
    while (true) {
        while (child != nullptr && IsSourcePrerequisite(*element, *child)) {
            child = child->nextSibling;
        }
        if (child != nullptr) {
            element = child;
            ++depth;
            const std::size_t nesting = ElementNesting(*element, depth);
            if (nesting > deepest.values) {
                deepest = ProjectNesting{nesting, depth, element};
            }
            child = element->firstChild;
            continue;
        }
        if (element == &root) {
            return deepest;
        }
        child = element->nextSibling;
        element = element->parent;
        --depth;
    }
}

bool FitsProjectFile(const ProjectElement& root, std::string& why) {
    const ProjectNesting nesting = MeasureProjectNesting(root);
    if (nesting.values <= kMaxJsonNesting) {
        return true;
    }
    why = Describe(nesting.deepest) + " would lie " + std::to_string(nesting.levels) +
          " levels below the project, too deep for the project file to be read again (" +
          std::to_string(nesting.values) + " nested values, at most " +
          std::to_string(kMaxJsonNesting) + ")";
    return false;
}
