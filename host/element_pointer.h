// An element owned by the host's code until it is handed over, deleted through its own table.
#pragma once

#include <memory>

#include "document/project_element.h"

struct ElementDeleter {
    void operator()(ProjectElement* element) const { ProjectElement::Delete(element); }
};

using ElementPointer = std::unique_ptr<ProjectElement, ElementDeleter>;
