// How this module allocates the parts of its own elements. Every allocation is a nothrow new, so
// running out of memory is a null pointer that the caller turns into a failed operation.
#pragma once

#include "document/project_element.h"

// A new unlinked attribute node holding copies of name and value; null when memory runs out.
ElementAttribute* NewAttribute(const ElementString& name, const ElementString& value);
// Frees an unlinked node of this module and its strings.
void FreeAttribute(ElementAttribute* node);

// Links node before the sentinel, which makes it the last attribute.
void LinkLastAttribute(ElementAttribute& sentinel, ElementAttribute* node);
// Frees every node of the list and leaves the sentinel alone in its circle.
void FreeAttributes(ElementAttribute& sentinel);
