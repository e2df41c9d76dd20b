// The attributes of an element: a circular list around the sentinel node, in the order in which
// they were added, with unique names.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "document/element_arena.h"
#include "document/element_storage.h"

namespace {

// Node is ElementAttribute, const or not. Names are compared by their length first.
template <typename Node>
Node* FindAttribute(Node& sentinel, std::string_view name) {
    for (Node* node = sentinel.next; node != &sentinel; node = node->next) {
        const ElementString& own = node->name;
        if (!own.IsEmpty() && own.text != nullptr && own.length == name.size() &&
            std::memcmp(own.text, name.data(), name.size()) == 0) {
            return node;
        }
    }
    return nullptr;
}

template <typename Node>
Node* FindAttribute(Node& sentinel, const char* name) {
    return name != nullptr ? FindAttribute(sentinel, std::string_view(name)) : nullptr;
}

// atoi without its undefined behaviour for numbers out of range: those end at INT_MIN or INT_MAX.
int ReadInt(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value < INT_MIN) {
        return INT_MIN;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    return static_cast<int>(value);
}

}  // namespace

ElementAttribute* NewAttribute(const ElementString& name, const ElementString& value) {
    ElementAttribute* node = new (std::nothrow) ElementAttribute{};
    if (node == nullptr) {
        return nullptr;
    }
    if (!CopyElementString(node->name, name) || !CopyElementString(node->value, value)) {
        FreeAttribute(node);
        return nullptr;
    }
    return node;
}

void FreeAttribute(ElementAttribute* node) {
    node->name.Clear();
    node->value.Clear();
    if (!ReleaseArenaPart(node)) {
        delete node;
    }
}

void LinkLastAttribute(ElementAttribute& sentinel, ElementAttribute* node) {
    node->previous = sentinel.previous;
    node->next = &sentinel;
    sentinel.previous->next = node;
    sentinel.previous = node;
}

void FreeAttributes(ElementAttribute& sentinel) {
    ElementAttribute* node = sentinel.next;
    while (node != &sentinel) {
        ElementAttribute* next = node->next;
        FreeAttribute(node);
        node = next;
    }
    sentinel.previous = &sentinel;
    sentinel.next = &sentinel;
}

const char* ProjectElement::GetAttribute(const char* attributeName) const {
    const ElementAttribute* node = FindAttribute(attributes, attributeName);
    return node != nullptr ? node->value.c_str() : nullptr;
}

const char* ProjectElement::GetAttributeInt(const char* attributeName, int* out) const {
    const char* text = GetAttribute(attributeName);
    if (out != nullptr) {
        *out = text != nullptr ? ReadInt(text) : 0;
    }
    return text;
}

const char* ProjectElement::GetAttributeDouble(const char* attributeName, double* out) const {
    const char* text = GetAttribute(attributeName);
    if (out != nullptr) {
        *out = text != nullptr ? std::strtod(text, nullptr) : 0.0;
    }
    return text;
}

bool ProjectElement::SetAttribute(const char* attributeName, const char* text) {
    // An attribute without a name would look like the sentinel to a reader that stops at the
    // first node whose name and value are empty.
    if (attributeName == nullptr || attributeName[0] == '\0' || !IsOwnElement()) {
        return false;
    }
    // The new value is made before the old one goes, so a failure changes nothing and text may
    // be the attribute's own value.
    ElementString value{};
    if (!value.Assign(text)) {
        return false;
    }
    if (ElementAttribute* node = FindAttribute(attributes, attributeName)) {
        node->value.Clear();
        node->value = value;
        return true;
    }
    ElementString name{};
    if (!name.Assign(attributeName)) {
        value.Clear();
        return false;
    }
    ElementAttribute* node = new (std::nothrow) ElementAttribute{};
    if (node == nullptr) {
        name.Clear();
        value.Clear();
        return false;
    }
    node->name = name;
    node->value = value;
    LinkLastAttribute(attributes, node);
    return true;
}

bool ProjectElement::AddAttribute(std::string_view attributeName, std::string_view text,
                                  ElementArena* arena) {
    if (attributeName.empty() || !IsOwnElement() ||
        FindAttribute(attributes, attributeName) != nullptr) {
        return false;
    }
    void* memory = arena != nullptr
                       ? arena->Allocate(sizeof(ElementAttribute), alignof(ElementAttribute))
                       : ::operator new(sizeof(ElementAttribute), std::nothrow);
    if (memory == nullptr) {
        return false;
    }
    ElementAttribute* node = new (memory) ElementAttribute{};
    if (!node->name.Assign(attributeName, arena) || !node->value.Assign(text, arena)) {
        FreeAttribute(node);
        return false;
    }
    LinkLastAttribute(attributes, node);
    return true;
}

bool ProjectElement::SetAttributeInt(const char* attributeName, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return SetAttribute(attributeName, text);
}

bool ProjectElement::SetAttributeDouble(const char* attributeName, double value) {
    // "%f" of the largest double has 309 digits before the point.
    char text[400];
    const int written = std::snprintf(text, sizeof text, "%f", value);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof text) {
        return false;
    }
    return SetAttribute(attributeName, text);
}

bool ProjectElement::RemoveAttribute(const char* attributeName) {
    if (!IsOwnElement()) {
        return false;
    }
    ElementAttribute* node = FindAttribute(attributes, attributeName);
    if (node == nullptr) {
        return false;
    }
    node->previous->next = node->next;
    node->next->previous = node->previous;
    FreeAttribute(node);
    return true;
}

void ProjectElement::ClearAttributes() {
    if (IsOwnElement()) {
        FreeAttributes(attributes);
    }
}
