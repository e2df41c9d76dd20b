// Clone: a deep copy of an element of any module, made of this module's memory.
#include "document/element_storage.h"

namespace {

// A copy of source without its children; null when memory runs out.
ProjectElement* CopyElement(const ProjectElement& source) {
    ProjectElement* copy = ProjectElement::Create(nullptr);
    if (copy == nullptr) {
        return nullptr;
    }
    copy->userData = source.userData;
    bool complete = CopyElementString(copy->name, source.name);
    // Names are unique in the source, so every attribute is appended without a look-up.
    for (const ElementAttribute* node = source.FirstAttribute(); complete && !source.IsEnd(node);
         node = node->next) {
        ElementAttribute* attribute = NewAttribute(node->name, node->value);
        if (attribute != nullptr) {
            LinkLastAttribute(copy->attributes, attribute);
        }
        complete = attribute != nullptr;
    }
    if (!complete) {
        ProjectElement::Delete(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

ProjectElement* ProjectElement::Clone() const {
    ProjectElement* copy = CopyElement(*this);
    if (copy == nullptr) {
        return nullptr;
    }
    // Each child copy is linked at once, so deleting copy frees everything made so far.
    for (const ProjectElement* child = firstChild; child != nullptr; child = child->nextSibling) {
        ProjectElement* childCopy = child->Clone();
        if (childCopy == nullptr) {
            Delete(copy);
            return nullptr;
        }
        copy->AppendChild(childCopy);
    }
    return copy;
}
