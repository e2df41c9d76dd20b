// The keys of a configuration that decide the target's options in every tool: byte order and core.
#pragma once

#include "document/project_element.h"

// Big-endian unless "Big_endian" is present and reads as 0.
bool IsBigEndian(const ProjectElement& configuration);
// True when "DEV_NAME" is exactly core ("Z1", "Z5").
bool HasCore(const ProjectElement& configuration, const char* core);
