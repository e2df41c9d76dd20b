// What the compiler's and the assembler's options share: the configuration they are built for,
// the gathered texts in option form, the debug flag and the listing option.
#pragma once

#include <string>
#include <string_view>

#include "document/project_element.h"
#include "toolchain/source_settings.h"

struct SourceOptionFrame {
    // The current configuration.
    const ProjectElement* configuration = nullptr;
    // Where "DEV_NAME", "Big_endian", "F_CPU" and "CLK" are read: the owner at configuration
    // level, else the current configuration.
    const ProjectElement* target = nullptr;
    SettingsLevels levels;
};

// Fills frame for one call of a builder; false, when the builder gives no options, for a missing
// section, no current configuration or one whose element is not a "Configuration".
bool FindSourceOptionFrame(const ProjectElement* section, const ProjectElement* owner,
                           const ProjectElement* context, const ProjectElement* configuration,
                           SourceOptionFrame& frame);

// " " and the " -D" options of the gathered symbols, when there are any.
void AppendSymbolOptions(const GatheredTexts& texts, std::string& options);
// " " and the " -I" options of the gathered include folders, when there are any.
void AppendIncludeOptions(const GatheredTexts& texts, std::string& options);
// " " and the gathered other options, each still followed by its blank, when there are any.
void AppendMiscOptions(const GatheredTexts& texts, std::string& options);

// True when "Debug" is 1 in context, if that is a "VEXA_Output", else in the configuration's
// "VEXA_Output" (false without one).
bool WantsDebugInfo(const ProjectElement* context, const ProjectElement& configuration);

// "List" of section when it has the key, else of the configuration's section sectionName; 0 when
// neither has it.
int ListingFlag(const ProjectElement& section, const ProjectElement& configuration,
                const char* sectionName);

// The listing that the Makefile's rules ask for: named after the object that the rule makes, so
// that it never names the source.
inline constexpr std::string_view kMakefileListing = "$(@:.o=.lst)";

// The listing option when the configuration has a "VEXA_Output": option and the listing path in
// double quotes (the "OutList" folder, "\" and objectName with "lst" for its last character), or
// option and kMakefileListing for an empty object name.
void AppendListingOption(const ProjectElement& configuration, std::string_view objectName,
                         std::string_view option, std::string& options);
