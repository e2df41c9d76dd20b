#include "dependency_elements.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace {

struct Block;

// One element of a block, with its one attribute and the way back to its block.
struct Slot {
    Block* block;
    ProjectElement element;
    ElementAttribute attribute;
};

// The elements that are still alive; the texts follow the slots.
struct Block {
    std::size_t live;
};

constexpr std::size_t kSlotsAt =
    (sizeof(Block) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);

Slot* SlotOf(ProjectElement* element) {
    return reinterpret_cast<Slot*>(reinterpret_cast<char*>(element) - offsetof(Slot, element));
}

void* VEXA_THISCALL DestroyBlockElement(ProjectElement* self, unsigned flags) {
    // A child that the host linked below one goes through its own table.
    while (ProjectElement* child = self->firstChild) {
        self->DetachChild(child);
        if (child->table != nullptr) {
            child->table->deletingDestructor(child, 1);
        }
    }
    if ((flags & 1) != 0) {
        Block* block = SlotOf(self)->block;
        if (--block->live == 0) {
            ::operator delete(block);
        }
    }
    return self;
}

const ProjectElementTable kBlockTable = {DestroyBlockElement};

// Points text at a copy of value placed at next, which moves past it.
void PlaceText(ElementString& text, const char* value, std::size_t length, char*& next) {
    std::memcpy(next, value, length + 1);
    text.text = next;
    text.allocated = static_cast<std::uint32_t>(length + 1);
    text.length = static_cast<std::uint32_t>(length);
    next += length + 1;
}

}  // namespace

bool AppendBlockChildren(ProjectElement& parent, const char* elementName, const char* attributeName,
                         const std::vector<std::string>& values) {
    if (values.empty()) {
        return true;
    }
    const std::size_t nameLength = std::strlen(elementName);
    const std::size_t attributeLength = std::strlen(attributeName);
    std::size_t texts = 0;
    for (const std::string& value : values) {
        texts += value.size() + 1;
    }
    const std::size_t count = values.size();
    void* memory = ::operator new(
        kSlotsAt + count * sizeof(Slot) + nameLength + 1 + attributeLength + 1 + texts,
        std::nothrow);
    if (memory == nullptr) {
        return false;
    }
    Block* block = new (memory) Block{count};
    Slot* slots = reinterpret_cast<Slot*>(static_cast<char*>(memory) + kSlotsAt);
    char* next = reinterpret_cast<char*>(slots + count);
    // Every element of the block shares the texts of its name and its attribute's name.
    ElementString name{};
    PlaceText(name, elementName, nameLength, next);
    ElementString attribute{};
    PlaceText(attribute, attributeName, attributeLength, next);
    for (std::size_t i = 0; i < count; ++i) {
        Slot* slot = new (&slots[i]) Slot{};
        slot->block = block;
        ProjectElement& element = slot->element;
        element.table = &kBlockTable;
        element.name = name;
        slot->attribute.name = attribute;
        PlaceText(slot->attribute.value, values[i].c_str(), values[i].size(), next);
        slot->attribute.previous = &element.attributes;
        slot->attribute.next = &element.attributes;
        element.attributes.previous = &slot->attribute;
        element.attributes.next = &slot->attribute;
        parent.AppendChild(&element);
    }
    return true;
}

ProjectElement* OwnInPlace(ProjectElement* element) {
    if (element == nullptr || element->IsOwnElement()) {
        return element;
    }
    ProjectElement* copy = element->Clone();
    if (copy == nullptr) {
        return nullptr;
    }
    copy->parent = element->parent;
    copy->previousSibling = element->previousSibling;
    copy->nextSibling = element->nextSibling;
    if (ProjectElement* parent = element->parent) {
        (copy->previousSibling != nullptr ? copy->previousSibling->nextSibling
                                          : parent->firstChild) = copy;
        (copy->nextSibling != nullptr ? copy->nextSibling->previousSibling : parent->lastChild) =
            copy;
    }
    element->parent = nullptr;
    element->previousSibling = nullptr;
    element->nextSibling = nullptr;
    if (element->table != nullptr) {
        element->table->deletingDestructor(element, 1);
    }
    return copy;
}
