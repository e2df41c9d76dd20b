// Whether a file-level compiler or assembler section holds anything of its own.
#include <cstring>
#include <string>

#include "config/attribute_values.h"
#include "config/build_config.h"
#include "config/section_compare.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"

namespace {

std::string_view ValueOf(std::span<const KeyDefault> values, const char* name) {
    for (const KeyDefault& entry : values) {
        if (std::strcmp(entry.key, name) == 0) {
            return TextOrEmpty(entry.value);
        }
    }
    return "";
}

// Compares each key of the section that has a file level and an inherit value (a missing key
// reading as the inherit value) with values, in the order of the file-level section.
int Differs(const ProjectElement* section, const char* sectionName,
            std::span<const KeyDefault> values) {
    if (section == nullptr) {
        return 0;
    }
    for (const KeyDefault& entry : SectionDefaults(sectionName, SettingsLevel::File)) {
        if (!TakesLevelAbove(sectionName, entry.key)) {
            continue;  // read, but no option depends on it (the assembler's "Language")
        }
        const std::string fallback = InheritValue(sectionName, entry.key);
        const char* stored = section->GetAttribute(entry.key);
        const std::string_view value = stored != nullptr ? std::string_view(stored) : fallback;
        if (value != ValueOf(values, entry.key)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

int CSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values) {
    return Differs(section, element::kC, values);
}

int AsmSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values) {
    return Differs(section, element::kAssembler, values);
}
