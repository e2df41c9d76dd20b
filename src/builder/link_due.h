// Whether the link step has work to do in a build that compiled no source and whose
// configuration does not ask for a link ("linkModify" 0): the image against its inputs and the
// record of its command, and each conversion of the image against the image and the records of
// its commands (CommandLog).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "builder/build_context.h"

// The newest last-write time of the link's inputs, and whether one of them is missing.
struct LinkInputTimes {
    platform::FileTime newest;
    bool missing = false;

    void Add(std::optional<platform::FileTime> time) {
        if (!time) {
            missing = true;
        } else if (newest < *time) {
            newest = *time;
        }
    }
};

enum class LinkDue {
    Nothing,
    Conversion,  // the image is up to date, a conversion of it is not: it runs alone
    Link,        // the image or library is to be linked, and the image converted
};

// The image (or library) is due when it is missing, older than one of its inputs, an input is
// missing, or the command that links it now differs from its record or has none. A conversion
// (the HEX or BIN file with its EEPROM file, or the listing) is due when one of its files is
// missing, older than the image, or its command differs from its record or has none. Output types
// other than image and library are never due here.
LinkDue LinkStepDue(BuildContext& context, const std::vector<std::string>& inputs,
                    const LinkInputTimes& inputTimes);
