// The memory usage lines that a link prints: those of the image it wrote, and, when the linker
// wrote none because a region overflowed, those of the image that did not fit.
#pragma once

#include <string>
#include <string_view>

#include "builder/build_context.h"

// The memory usage lines of the linked image at path (shown as shown) for the configuration's
// enabled regions, through the diagnostic filter; the warnings they hold.
int ReportMemoryUsage(BuildContext& context, const ProjectElement* configuration,
                      const std::string& path, const std::string& shown);

// Whether the linker's output says that a region overflowed or that a section does not fit in
// one ("region `RAM' overflowed by 40 bytes", "section `.bss' will not fit in region `RAM'").
bool NamesRegionOverflow(std::string_view linkerOutput);

// After a failed link whose output names a region overflow: links once more with the same
// command into a temporary image (and map) beside the image, keeping the image in spite of the
// errors (--noinhibit-exec), prints the memory usage lines of that image under a line saying
// that they are those of the image that did not fit, and removes the temporary files. That run's
// output is not shown and nothing is counted: the linker's own message is the error. Nothing
// happens for another failure or when the configuration enables no region.
void ReportUnfitImage(BuildContext& context, const ProjectElement* configuration,
                      const std::string& linkCommand, std::string_view linkerOutput,
                      const std::string& outputPath, const std::string& projectFolder);
