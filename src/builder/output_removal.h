// Removing the current configuration's outputs (slot 8, and a rebuild's first step).
#pragma once

#include "builder/build_context.h"

// Deletes every source's object, the image (".elf" or ".a") and the map file; listings, HEX, BIN,
// EEPROM and dependency files stay. Nothing without the configuration's "VEXA_Output".
void RemoveBuildOutputs(BuildContext& context);

// "1": slot 8 removes everything that RemoveEverythingBuilt names. The reference host sets it for
// "clean --all"; the IDE never does, so its clean is as above.
inline constexpr const char* kCleanEverythingVariable = "VEXA_CLEAN_ALL";
bool CleanEverythingWanted();

// RemoveBuildOutputs, and what it leaves of what a build makes: the HEX, BIN and EEPROM files and
// the object-dump listing of the image, each source's dependency file and listing, the compile
// database and the command log of the output folder. Nothing else.
void RemoveEverythingBuilt(BuildContext& context);
