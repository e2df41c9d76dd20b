#include <cstdio>

#include "config/build_config.h"

namespace {

constexpr const char* kNoExternalRegions = "0,0,0,0#0,0,0,0#0,0,0,0";

}  // namespace

void BuildConfig::WriteTargetDefaults(ProjectElement* configuration) {
    if (configuration == nullptr) {
        return;
    }
    const char* name = configuration->GetAttribute("Name");
    std::string configurationName = name != nullptr ? name : "";
    char clockText[64];
    std::snprintf(clockText, sizeof clockText, "%lf", clock);
    ChangeThroughCopy(configuration, [&](ProjectElement& copy) {
        copy.SetAttributeInt("F_CPU", 0);
        copy.SetAttribute("XROM", kNoExternalRegions);
        copy.SetAttribute("XRAM", kNoExternalRegions);
        copy.SetAttribute("OldName", configurationName.c_str());
        copy.SetAttribute("CLK", clockText);
        // The internal regions follow the device; they are derived once the device's memory
        // description can be read.
        copy.SetAttribute("OldCPU", device.name.c_str());
    });
}

void BuildConfig::WriteSectionDefaults(const char* sectionName, ProjectElement* section) {
    // Each section's keys and their defaults come with the key tables; until then a new section
    // is created empty.
    (void)sectionName;
    (void)section;
}

void BuildConfig::UpdateOutputNames(ProjectElement* outputSection, const char* newName) {
    // The automatic output names are kept by the output section's writer, together with the key
    // tables.
    (void)outputSection;
    (void)newName;
}
