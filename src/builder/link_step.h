// Linking or archiving the objects, converting the image, and the line that closes a build.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"

// Links or archives the inputs (objects and libraries, relative to the project folder as stored)
// after a build that counted errors and warnings, converts the image and prints the result line;
// 1 on success. Nothing is linked after errors. With linkImage false the image is up to date and
// only a conversion is due: the linker does not run, and neither do the "AfB" commands, which
// belong to a new image; the conversion, the size table, the memory usage lines and the result
// line follow as after a link.
int LinkProject(BuildContext& context, int errors, int warnings,
                const std::vector<std::string>& inputs, char* buffer, int size,
                bool linkImage = true);

// Converts the linked image (1 HEX, 2 BIN, 3 listing) and returns the conversion's error count;
// warnings receives its warnings.
int ConvertImage(BuildContext& context, int kind, char* buffer, int size, int& warnings);

// The command line that links (output type 1) or archives (type 2) the inputs for the current
// configuration; empty for other types.
std::string LinkCommandFor(const BuildConfig& model, const BuildPaths& paths,
                           const std::vector<std::string>& inputs);

// One tool run of a conversion: its command line and the name of the file it writes in the
// object folder (BuildPaths::objectFolder).
struct ConversionRun {
    std::string commandLine;
    std::string target;
};
// The runs of the conversion of kind, in their order: the HEX (1) or BIN (2) file and then its
// EEPROM file, or the listing (3); none for other kinds.
std::vector<ConversionRun> ConversionRunsOf(const BuildConfig& model, const BuildPaths& paths,
                                            int kind);
