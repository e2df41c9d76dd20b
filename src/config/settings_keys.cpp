/*
 * Finds a section's default keys by exact, case-sensitive element name; the returned span views a
 * constant table that lives as long as the program, so callers may keep it.
 */
#include "config/settings_keys.h"

#include <cstring>

std::span<const KeyDefault> SectionDefaults(const char* sectionName) {
    struct Section {
        const char* name;
        std::span<const KeyDefault> keys;
    };
    static constexpr Section kSections[] = {
        {element::kOutput, defaults::kOutput}, {element::kUser, defaults::kUser},
        {element::kC, defaults::kC},           {element::kAssembler, defaults::kAssembler},
        {element::kLinker, defaults::kLinker}, {element::kDebug, defaults::kDebug},
    };
    if (sectionName != nullptr) {
        for (const Section& section : kSections) {
            if (std::strcmp(section.name, sectionName) == 0) {
                return section.keys;
            }
        }
    }
    return {};
}
