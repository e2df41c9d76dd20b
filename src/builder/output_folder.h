// The folder that a step writes its outputs into (objects, dependency files, the image).
#pragma once

#include <string>

#include "builder/build_context.h"

// Makes folder, one level, when nothing of that name exists. When it cannot be made, the output
// window says so with the system's reason ("cannot make folder .\Debug: Permission denied"); the
// step goes on, and the tool that writes there names its own failure after it.
void MakeOutputFolder(BuildContext& context, const std::string& folder);
