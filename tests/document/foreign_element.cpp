/*
 * Builds elements whose memory comes from malloc and calloc and whose table leads to
 * DestroyForeign. That function records its arguments, then frees the children, the attributes and
 * the name with matching calls. The record is one list for the whole program, so tests empty it
 * before they compare it.
 */
#include "document/foreign_element.h"

#include <cstdlib>
#include <cstring>

namespace {

std::vector<ForeignCall>& Calls() {
    static std::vector<ForeignCall> calls;
    return calls;
}

// Expects a text that is not null and a string that holds nothing yet, as any old block would be
// lost. "File" gives allocated 5 and length 4.
void SetForeignString(ElementString& string, const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    string.text = static_cast<char*>(std::malloc(size));
    std::memcpy(string.text, text, size);
    string.allocated = static_cast<std::uint32_t>(size);
    string.length = static_cast<std::uint32_t>(size - 1);
}

void* VEXA_THISCALL DestroyForeign(ProjectElement* self, unsigned flags) {
    Calls().push_back({self, flags});
    for (ProjectElement* child = self->firstChild; child != nullptr;) {
        // Read first, because the next call frees the child.
        ProjectElement* next = child->nextSibling;
        // Uses the child's own table, so children of either module end up with the right
        // allocator.
        child->table->deletingDestructor(child, 1);
        child = next;
    }
    // The end node is part of the element itself, so the loop stops there and does not free it.
    for (ElementAttribute* node = self->attributes.next; node != &self->attributes;) {
        ElementAttribute* next = node->next;
        std::free(node->name.text);
        std::free(node->value.text);
        std::free(node);
        node = next;
    }
    std::free(self->name.text);
    if ((flags & 1) != 0) {
        std::free(self);
    }
    return self;
}

const ProjectElementTable kForeignTable = {DestroyForeign};

}  // namespace

const std::vector<ForeignCall>& ForeignCalls() {
    return Calls();
}

void ForgetForeignCalls() {
    Calls().clear();
}

ProjectElement* MakeForeignElement(
    const char* name, const std::vector<std::pair<const char*, const char*>>& attributes) {
    // Zeroed memory leaves the user data 0 and the parent, sibling and child links null.
    auto* element = static_cast<ProjectElement*>(std::calloc(1, sizeof(ProjectElement)));
    element->table = &kForeignTable;
    SetForeignString(element->name, name);
    ElementAttribute& sentinel = element->attributes;
    sentinel.previous = sentinel.next = &sentinel;
    for (const auto& [attributeName, value] : attributes) {
        auto* node = static_cast<ElementAttribute*>(std::calloc(1, sizeof(ElementAttribute)));
        SetForeignString(node->name, attributeName);
        SetForeignString(node->value, value);
        // Inserts before the end node, which keeps the attributes in the given order. For the
        // first one, sentinel.previous is the sentinel itself, so the same lines set its next.
        node->previous = sentinel.previous;
        node->next = &sentinel;
        sentinel.previous->next = node;
        sentinel.previous = node;
    }
    return element;
}
