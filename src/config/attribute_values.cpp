/*
 * Reads attributes so that callers need no null checks: AttributeNumber goes through
 * AttributeText, which turns null into empty text.
 */
#include "config/attribute_values.h"

#include "config/text_scan.h"

std::string_view AttributeText(const ProjectElement* element, const char* name) {
    return element != nullptr ? TextOrEmpty(element->GetAttribute(name)) : std::string_view();
}

int AttributeNumber(const ProjectElement* element, const char* name) {
    return TextToInt(AttributeText(element, name));
}
