// The "Dependency" children that lodestar gives each source from the dependency log: tens of
// thousands of small elements in a large project, all made at every start. They are made in one
// block of memory per source instead of five allocations each, with a destructor table of their
// own: deleting one leaves the block to the others, and the last one to go frees it. Like every
// element, each is deleted through its own table, so each side still frees only what it made.
//
// They read as any element does. Being of a table other than this module's own, they take no
// change (ProjectElement::SetAttribute refuses them); OwnInPlace puts an element of this module
// in the place of one before the host changes it.
#pragma once

#include <string>
#include <vector>

#include "document/project_element.h"

// Appends to parent one child named elementName for each value, with the one attribute
// attributeName holding the value. False when memory runs out (nothing is appended then).
bool AppendBlockChildren(ProjectElement& parent, const char* elementName, const char* attributeName,
                         const std::vector<std::string>& values);

// element itself when this module made it; else an equal copy of this module that takes its
// place among its parent's children (the element is deleted). Null when memory runs out.
ProjectElement* OwnInPlace(ProjectElement* element);
