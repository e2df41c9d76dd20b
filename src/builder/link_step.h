// Linking or archiving the objects, converting the image, and the line that closes a build.
#pragma once

#include <string>
#include <vector>

#include "builder/build_context.h"

// Links or archives the inputs (objects and libraries, relative to the project folder as stored)
// after a build that counted errors and warnings, converts the image and prints the result line;
// 1 on success. Nothing is linked after errors.
int LinkProject(BuildContext& context, int errors, int warnings,
                const std::vector<std::string>& inputs, char* buffer, int size);

// Converts the linked image (1 HEX, 2 BIN, 3 listing) and returns the conversion's error count;
// warnings receives its warnings.
int ConvertImage(BuildContext& context, int kind, const std::string& outputPath,
                 const std::string& projectFolder, char* buffer, int size, int& warnings);
