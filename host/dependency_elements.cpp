#include "dependency_elements.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "platform/platform.h"

// One element of a block, with its one attribute and the way back to its block.
struct ChildSlot {
    ChildBlock* block;
    ProjectElement element;
    ElementAttribute attribute;
};

// What holds the block: each element of it, and its filler while it fills it.
struct ChildBlock {
    std::size_t live;
    std::size_t bytes;
};

namespace {

// A block this large comes straight from the system, in large pages where it offers them: the
// block of a whole project's prerequisites is tens of megabytes.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

constexpr std::size_t kSlotsAt =
    (sizeof(ChildBlock) + alignof(ChildSlot) - 1) / alignof(ChildSlot) * alignof(ChildSlot);

void Release(ChildBlock* block) {
    if (--block->live == 0) {
        const std::size_t bytes = block->bytes;
        block->~ChildBlock();
        if (bytes >= kLargeBlock) {
            platform::FreeLargeBlock(block, bytes);
        } else {
            ::operator delete(block);
        }
    }
}

ChildSlot* SlotOf(ProjectElement* element) {
    return reinterpret_cast<ChildSlot*>(reinterpret_cast<char*>(element) -
                                        offsetof(ChildSlot, element));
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
        Release(SlotOf(self)->block);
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

BlockChildren::BlockChildren(const char* elementName, const char* attributeName, std::size_t count,
                             std::size_t valueBytes) {
    const std::size_t nameLength = std::strlen(elementName);
    const std::size_t attributeLength = std::strlen(attributeName);
    const std::size_t bytes =
        kSlotsAt + count * sizeof(ChildSlot) + nameLength + 1 + attributeLength + 1 + valueBytes;
    void* memory = bytes >= kLargeBlock ? platform::AllocateLargeBlock(bytes)
                                        : ::operator new(bytes, std::nothrow);
    if (memory == nullptr) {
        return;
    }
    block_ = new (memory) ChildBlock{1, bytes};
    slots_ = reinterpret_cast<ChildSlot*>(static_cast<char*>(memory) + kSlotsAt);
    free_ = count;
    texts_ = reinterpret_cast<char*>(slots_ + count);
    textsLeft_ = nameLength + 1 + attributeLength + 1 + valueBytes;
    char* next = texts_;
    PlaceText(name_, elementName, nameLength, next);
    PlaceText(attribute_, attributeName, attributeLength, next);
    textsLeft_ -= static_cast<std::size_t>(next - texts_);
    texts_ = next;
}

BlockChildren::~BlockChildren() {
    if (block_ != nullptr) {
        Release(block_);
    }
}

bool BlockChildren::Append(ProjectElement& parent, const std::vector<std::string>& values) {
    std::size_t bytes = 0;
    for (const std::string& value : values) {
        bytes += value.size() + 1;
    }
    if (block_ == nullptr || values.size() > free_ || bytes > textsLeft_) {
        return false;
    }
    for (const std::string& value : values) {
        ElementString text{};
        PlaceText(text, value.c_str(), value.size(), texts_);
        AppendOne(parent, text);
    }
    textsLeft_ -= bytes;
    return true;
}

ElementString BlockChildren::Place(std::string_view text) {
    ElementString placed{};
    if (block_ == nullptr || text.size() + 1 > textsLeft_) {
        return placed;
    }
    std::memcpy(texts_, text.data(), text.size());
    texts_[text.size()] = '\0';
    placed.text = texts_;
    placed.allocated = static_cast<std::uint32_t>(text.size() + 1);
    placed.length = static_cast<std::uint32_t>(text.size());
    texts_ += text.size() + 1;
    textsLeft_ -= text.size() + 1;
    return placed;
}

bool BlockChildren::Append(ProjectElement& parent, std::span<const std::uint32_t> numbers,
                           std::span<const ElementString> texts) {
    if (block_ == nullptr || numbers.size() > free_) {
        return false;
    }
    for (const std::uint32_t number : numbers) {
        if (number >= texts.size()) {
            return false;
        }
    }
    for (const std::uint32_t number : numbers) {
        AppendOne(parent, texts[number]);
    }
    return true;
}

void BlockChildren::AppendOne(ProjectElement& parent, const ElementString& value) {
    ChildSlot* slot = new (slots_++) ChildSlot{};
    --free_;
    slot->block = block_;
    ++block_->live;
    ProjectElement& element = slot->element;
    element.table = &kBlockTable;
    element.name = name_;
    slot->attribute.name = attribute_;
    slot->attribute.value = value;
    slot->attribute.previous = &element.attributes;
    slot->attribute.next = &element.attributes;
    element.attributes.previous = &slot->attribute;
    element.attributes.next = &slot->attribute;
    parent.AppendChild(&element);
}

std::size_t BlockChildren::ValueBytes(const std::vector<std::string>& values) {
    std::size_t bytes = 0;
    for (const std::string& value : values) {
        bytes += value.size() + 1;
    }
    return bytes;
}

bool AppendBlockChildren(ProjectElement& parent, const char* elementName, const char* attributeName,
                         const std::vector<std::string>& values) {
    if (values.empty()) {
        return true;
    }
    BlockChildren block(elementName, attributeName, values.size(),
                        BlockChildren::ValueBytes(values));
    return block.Append(parent, values);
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
