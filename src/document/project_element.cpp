// The life of an element: this module's destructor table, creation and deletion.
#include <new>

#include "document/element_storage.h"

namespace {

void* VEXA_THISCALL DestroyElement(ProjectElement* self, unsigned flags) {
    // Each child goes through its own table: it may belong to another module.
    while (ProjectElement* child = self->firstChild) {
        // Moves firstChild on before the child is destroyed, so the loop never reads a freed
        // child.
        self->DetachChild(child);
        if (child->table != nullptr) {
            child->table->deletingDestructor(child, 1);
        }
    }
    FreeAttributes(self->attributes);
    self->name.Clear();
    if ((flags & 1) != 0) {
        delete self;
    }
    return self;
}

const ProjectElementTable kOwnTable = {DestroyElement};

}  // namespace

ProjectElement* ProjectElement::Create(const char* name) {
    ProjectElement* element = new (std::nothrow) ProjectElement{};
    if (element == nullptr) {
        return nullptr;
    }
    element->table = &kOwnTable;
    // An empty list is the sentinel linked to itself; LinkLastAttribute and FreeAttributes follow
    // these pointers without a null check.
    element->attributes.previous = &element->attributes;
    element->attributes.next = &element->attributes;
    if (!element->name.Assign(name)) {
        // A plain delete is enough: a failed Assign leaves the name empty, and there are no
        // children or attributes yet.
        delete element;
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
