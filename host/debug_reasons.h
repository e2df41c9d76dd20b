// Why the debugger's parameters could not be filled (slot 10 returned 0): the first setting that
// is missing or cannot be read in its form, as the plug-in reads them.
#pragma once

#include <string>

#include "document/project_element.h"

// The reason, naming the target, the setting and its form; empty when none of them is at fault.
std::string DebugParametersFailure(const ProjectElement& root);
