// The life of an element: this module's destructor table, creation and deletion, and its place
// in the tree: the children, a doubly linked list from the first to the last child.
#include <cstring>
#include <new>

#include "document/element_arena.h"
#include "document/element_storage.h"

namespace {

void* VEXA_THISCALL DestroyElement(ProjectElement* self, unsigned flags) {
    // Each child goes through its own table: it may belong to another module.
    while (ProjectElement* child = self->firstChild) {
        self->DetachChild(child);
        if (child->table != nullptr) {
            child->table->deletingDestructor(child, 1);
        }
    }
    FreeAttributes(self->attributes);
    self->name.Clear();
    if ((flags & 1) != 0 && !ReleaseArenaPart(self)) {
        delete self;
    }
    return self;
}

const ProjectElementTable kOwnTable = {DestroyElement};

}  // namespace

ProjectElement* ProjectElement::Create(const char* name) {
    return Create(name != nullptr ? std::string_view(name) : std::string_view());
}

ProjectElement* ProjectElement::Create(std::string_view name, ElementArena* arena) {
    void* memory = arena != nullptr
                       ? arena->Allocate(sizeof(ProjectElement), alignof(ProjectElement))
                       : ::operator new(sizeof(ProjectElement), std::nothrow);
    if (memory == nullptr) {
        return nullptr;
    }
    ProjectElement* element = new (memory) ProjectElement{};
    element->table = &kOwnTable;
    element->attributes.previous = &element->attributes;
    element->attributes.next = &element->attributes;
    // A null name is none; an empty one is a name.
    if (name.data() != nullptr && !element->name.Assign(name, arena)) {
        if (!ReleaseArenaPart(element)) {
            delete element;
        }
        return nullptr;
    }
    return element;
}

void ProjectElement::Delete(ProjectElement* element) {
    if (element == nullptr) {
        return;
    }
    // The destructor does not touch the parent, which would otherwise keep a pointer to freed
    // memory.
    if (element->parent != nullptr) {
        element->parent->DetachChild(element);
    }
    if (element->table != nullptr) {
        element->table->deletingDestructor(element, 1);
    }
}

bool ProjectElement::IsOwnElement() const {
    // The table's address serves as the mark of the module that made the element.
    return table == &kOwnTable;
}

ProjectElement* ProjectElement::FindChild(const char* childName) const {
    if (childName == nullptr) {
        return nullptr;
    }
    // The name's length once, and then a comparison only with names of that length.
    const std::size_t length = std::strlen(childName);
    for (ProjectElement* child = firstChild; child != nullptr; child = child->nextSibling) {
        const ElementString& name = child->name;
        if (!name.IsEmpty() && name.text != nullptr && name.length == length &&
            std::memcmp(name.text, childName, length) == 0) {
            return child;
        }
    }
    return nullptr;
}

ProjectElement* ProjectElement::FindLastChild(const char* childName) const {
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
    for (const ProjectElement* above = this; above != nullptr; above = above->parent) {
        if (above == child) {
            return;
        }
    }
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
    child->parent = nullptr;
    child->previousSibling = nullptr;
    child->nextSibling = nullptr;
}
