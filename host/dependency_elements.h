// The "Dependency" children that lodestar gives each source from the dependency log: tens of
// thousands of small elements in a large project, all made at every start. They are made in one
// block of memory for the whole project at open (and in one for a source whose compile recorded
// them anew) instead of five allocations each, with a destructor table of their own: deleting one
// leaves the block to the others, and the last one to go frees it. Like every element, each is
// deleted through its own table, so each side still frees only what it made.
//
// They read as any element does. Being of a table other than this module's own, they take no
// change (ProjectElement::SetAttribute refuses them); OwnInPlace puts an element of this module
// in the place of one before the host changes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/project_element.h"

struct ChildBlock;
struct ChildSlot;

// One block for the children of many parents, made with room for count children whose values
// take valueBytes bytes (ValueBytes of them, added up), and filled parent by parent. The block
// lives until its filler and every child made in it are gone.
class BlockChildren {
public:
    BlockChildren(const char* elementName, const char* attributeName, std::size_t count,
                  std::size_t valueBytes);
    ~BlockChildren();
    BlockChildren(const BlockChildren&) = delete;
    BlockChildren& operator=(const BlockChildren&) = delete;

    // Appends to parent one child for each value, with the one attribute holding the value.
    // False when the block has no room left for them or no memory (nothing is appended then).
    bool Append(ProjectElement& parent, const std::vector<std::string>& values);

    // A copy of text in the block, for children that many parents share (their values are never
    // changed in place); an empty string when the block has no room left for it or no memory.
    // The block needs room for text's bytes and its zero.
    ElementString Place(std::string_view text);
    // Append with the values texts[number] of numbers, placed in the block before. False as
    // Append is, and for a number beyond texts.
    bool Append(ProjectElement& parent, std::span<const std::uint32_t> numbers,
                std::span<const ElementString> texts);

    // The bytes that values take in a block.
    static std::size_t ValueBytes(const std::vector<std::string>& values);

private:
    // Appends to parent the child of the next free slot, with value.
    void AppendOne(ProjectElement& parent, const ElementString& value);

    ChildBlock* block_ = nullptr;
    ChildSlot* slots_ = nullptr;  // the next free one
    std::size_t free_ = 0;        // slots left
    char* texts_ = nullptr;       // where the next value goes
    std::size_t textsLeft_ = 0;
    ElementString name_{};
    ElementString attribute_{};
};

// Appends to parent one child named elementName for each value, with the one attribute
// attributeName holding the value, in a block of their own. False when memory runs out (nothing
// is appended then).
bool AppendBlockChildren(ProjectElement& parent, const char* elementName, const char* attributeName,
                         const std::vector<std::string>& values);

// element itself when this module made it; else an equal copy of this module that takes its
// place among its parent's children (the element is deleted). Null when memory runs out.
ProjectElement* OwnInPlace(ProjectElement* element);
