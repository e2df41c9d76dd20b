// Whether a file-level section holds settings of its own, compared with a set of values.
#pragma once

#include <span>

#include "config/settings_table.h"

struct ProjectElement;

// 1 when a key of the file-level section that takes the level above ("Opt", "Code", "Def",
// "uDef", "Inc", "Misc", "Language") differs from values, a missing key reading as its inherit
// value; 0 when all are equal or there is no section.
int CSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values);
// The same for "Def", "uDef", "Inc", "Misc" and "Code" of an assembler section.
int AsmSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values);
