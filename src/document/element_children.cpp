// The children of an element: a doubly linked list from the first to the last child.
#include <cstring>

#include "document/project_element.h"

ProjectElement* ProjectElement::FindChild(const char* childName) const {
    if (childName == nullptr) {
        return nullptr;
    }
    // The name's length once, and then a comparison only with names of that length.
    const std::size_t length = std::strlen(childName);
    for (ProjectElement* child = firstChild; child != nullptr; child = child->nextSibling) {
        const ElementString& name = child->name;
        // A child named "" still holds a one-byte buffer and so matches an empty childName; a
        // child without a name does not.
        if (!name.IsEmpty() && name.text != nullptr && name.length == length &&
            std::memcmp(name.text, childName, length) == 0) {
            return child;
        }
    }
    return nullptr;
}

ProjectElement* ProjectElement::FindLastChild(const char* childName) const {
    // Walks backwards, so the latest of several equal names wins. Equals refuses a null childName.
    for (ProjectElement* child = lastChild; child != nullptr; child = child->previousSibling) {
        if (child->name.Equals(childName)) {
            return child;
        }
    }
    return nullptr;
}

void ProjectElement::AppendChild(ProjectElement* child) {
    if (child == nullptr) {
        return;
    }
    // Starting at this element covers child being this element itself. The check precedes the
    // detach, so a refused child keeps its old place.
    for (const ProjectElement* above = this; above != nullptr; above = above->parent) {
        if (above == child) {
            return;
        }
    }
    // Must come before lastChild is read below, since child may be the last child here already.
    // Appending A again to A, B, C gives B, C, A.
    if (child->parent != nullptr) {
        child->parent->DetachChild(child);
    }
    child->parent = this;
    child->previousSibling = lastChild;
    child->nextSibling = nullptr;
    if (lastChild != nullptr) {
        lastChild->nextSibling = child;
    } else {
        firstChild = child;
    }
    lastChild = child;
}

void ProjectElement::DetachChild(ProjectElement* child) {
    if (child == nullptr || child->parent != this) {
        return;
    }
    // A missing neighbour means child stood at that end, so firstChild or lastChild moves instead;
    // for an only child both become null.
    if (child->previousSibling != nullptr) {
        child->previousSibling->nextSibling = child->nextSibling;
    } else {
        firstChild = child->nextSibling;
    }
    if (child->nextSibling != nullptr) {
        child->nextSibling->previousSibling = child->previousSibling;
    } else {
        lastChild = child->previousSibling;
    }
    // With parent null, a later AppendChild or Delete does not try to unlink child again.
    child->parent = nullptr;
    child->previousSibling = nullptr;
    child->nextSibling = nullptr;
}
