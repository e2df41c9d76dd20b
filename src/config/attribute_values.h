// An element's attribute read as the stored forms need it: a missing attribute, or a missing
// element, reads as an empty text or as 0.
#pragma once

#include <string_view>

#include "document/project_element.h"

// A text that may be null, as an empty one.
inline std::string_view TextOrEmpty(const char* text) {
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// The attribute's value; valid as long as the attribute is not changed.
std::string_view AttributeText(const ProjectElement* element, const char* name);

// The decimal value of the attribute as the C library's atoi reads it (saturated); 0 when it is
// missing.
int AttributeNumber(const ProjectElement* element, const char* name);
