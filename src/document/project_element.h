// The element type of the host's project tree, shared with the host in memory.
//
// Host and plug-in create, read and delete each other's elements, possibly from code built by
// different compilers, so the layout is fixed: plain structs, no C++ virtual functions. An element
// starts with a pointer to a table of exactly one entry, the deleting destructor, and is always
// deleted through that table, so each side frees only what it allocated.
#pragma once

#include <cstdint>
#include <string_view>

#include "document/element_string.h"

#if defined(_WIN32) && defined(__i386__)
#define VEXA_THISCALL __attribute__((thiscall))
#else
#define VEXA_THISCALL
#endif

struct ProjectElement;

// A node of an element's attribute list: a circular doubly linked list around a sentinel whose
// name and value are empty.
struct ElementAttribute {
    ElementString name;
    ElementString value;
    ElementAttribute* previous;
    ElementAttribute* next;
};

struct ProjectElementTable {
    // Destroys the element and its children; frees the element's memory when bit 0 of flags is
    // set. Returns the element.
    void*(VEXA_THISCALL* deletingDestructor)(ProjectElement* self, unsigned flags);
};

struct ProjectElement {
    const ProjectElementTable* table;
    ElementString name;
    std::uint32_t userData;
    ProjectElement* parent;
    ProjectElement* firstChild;
    ProjectElement* lastChild;
    ProjectElement* previousSibling;
    ProjectElement* nextSibling;
    ElementAttribute attributes;

    // A new element of this module, with the given name (null: none); null when memory runs out.
    static ProjectElement* Create(const char* name);
    // The same with a counted name, which must hold no zero; with arena, the element and its
    // name are made there.
    static ProjectElement* Create(std::string_view name, ElementArena* arena = nullptr);
    // Deletes any element, whoever made it, through its own table, after unlinking it from its
    // parent. Null is ignored.
    static void Delete(ProjectElement* element);
    // True for an element made by this module, whose memory this module may free and replace.
    bool IsOwnElement() const;

    // The first (last) child whose name equals childName; an unnamed child never matches.
    ProjectElement* FindChild(const char* childName) const;
    ProjectElement* FindLastChild(const char* childName) const;
    // Links child after the last child. A child that has a parent is moved here; this element
    // itself or one of its ancestors is not linked (that would make a cycle).
    void AppendChild(ProjectElement* child);
    // Unlinks child from this element's children; the caller then owns it. Ignored when child
    // is not a child of this element.
    void DetachChild(ProjectElement* child);

    // The value text ("" for an empty value), or null when there is no such attribute.
    const char* GetAttribute(const char* attributeName) const;
    // GetAttribute; out (may be null) receives the leading decimal number of the text as atoi
    // reads it, limited to the range of int, or 0 when the attribute is missing.
    const char* GetAttributeInt(const char* attributeName, int* out) const;
    // The same with atof; 0.0 when the attribute is missing.
    const char* GetAttributeDouble(const char* attributeName, double* out) const;

    // Replaces the value of an existing attribute in place, else appends one; null stores an
    // empty value. False when memory runs out, for a null or empty name, and for an element of
    // another module (nothing changed then).
    bool SetAttribute(const char* attributeName, const char* text);
    // Appends an attribute with counted texts, which must hold no zero; false when the element has
    // one of that name already, and as SetAttribute is (nothing changed then). For a reader that
    // builds an element from a file, where a name twice is an error. With arena, the attribute
    // and its texts are made there.
    bool AddAttribute(std::string_view attributeName, std::string_view text,
                      ElementArena* arena = nullptr);
    bool SetAttributeInt(const char* attributeName, int value);
    bool SetAttributeDouble(const char* attributeName, double value);
    // Removes the attribute; false when there is none, and for an element of another module.
    bool RemoveAttribute(const char* attributeName);
    // Removes every attribute; does nothing to an element of another module.
    void ClearAttributes();

    // Attribute iteration: from FirstAttribute() while the node is not the sentinel.
    const ElementAttribute* FirstAttribute() const { return attributes.next; }
    bool IsEnd(const ElementAttribute* node) const { return node == &attributes; }

    // A deep copy made by this module (of an element of any module); null when memory runs out,
    // never a partial copy.
    ProjectElement* Clone() const;
};

#if defined(_WIN32) && defined(__i386__)
#include <cstddef>
static_assert(sizeof(ElementAttribute) == 32);
static_assert(offsetof(ElementAttribute, name) == 0);
static_assert(offsetof(ElementAttribute, value) == 12);
static_assert(offsetof(ElementAttribute, previous) == 24);
static_assert(offsetof(ElementAttribute, next) == 28);
static_assert(sizeof(ProjectElementTable) == 4);
static_assert(sizeof(ProjectElement) == 72);
static_assert(offsetof(ProjectElement, table) == 0);
static_assert(offsetof(ProjectElement, name) == 4);
static_assert(offsetof(ProjectElement, userData) == 16);
static_assert(offsetof(ProjectElement, parent) == 20);
static_assert(offsetof(ProjectElement, firstChild) == 24);
static_assert(offsetof(ProjectElement, lastChild) == 28);
static_assert(offsetof(ProjectElement, previousSibling) == 32);
static_assert(offsetof(ProjectElement, nextSibling) == 36);
static_assert(offsetof(ProjectElement, attributes) == 40);
#endif
