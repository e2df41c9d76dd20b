// Removing the current configuration's outputs (slot 8, and a rebuild's first step).
#pragma once

#include "builder/build_context.h"

// Deletes every source's object, the image (".elf" or ".a") and the map file; listings, HEX, BIN,
// EEPROM and dependency files stay. Nothing without the configuration's "VEXA_Output".
void RemoveBuildOutputs(BuildContext& context);
