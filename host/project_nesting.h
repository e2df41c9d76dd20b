// How deeply the project file's text of a tree nests its objects and arrays, measured on the tree
// before it is written, so that a change that the reader could not take back is refused.
#pragma once

#include <cstddef>
#include <string>

#include "document/project_element.h"

struct ProjectNesting {
    std::size_t values = 0;                   // objects and arrays around the deepest value
    std::size_t levels = 0;                   // elements from the root down to the deepest one
    const ProjectElement* deepest = nullptr;  // the element whose text nests deepest
};

// The nesting of ProjectText(root): each element is an object that holds the object of its
// attributes and the array of its children; a text spelled as bytes is one object more.
ProjectNesting MeasureProjectNesting(const ProjectElement& root);

// True when the project file of root can be read back (kMaxJsonNesting); otherwise false with a
// message in why that names the deepest group or file.
bool FitsProjectFile(const ProjectElement& root, std::string& why);
