// Whether a file-level compiler or assembler section holds anything of its own.
#include <cstring>

#include "config/attribute_values.h"
#include "config/build_config.h"
#include "config/section_compare.h"
#include "config/settings_keys.h"

namespace {

std::string_view ValueOf(std::span<const KeyDefault> values, const char* name) {
    for (const KeyDefault& entry : values) {
        if (std::strcmp(entry.key, name) == 0) {
            return TextOrEmpty(entry.value);
        }
    }
    return "";
}

// Compares each key (a missing one reading as its fallback) with values, in order.
int Differs(const ProjectElement* section, std::span<const KeyDefault> order,
            std::span<const KeyDefault> values) {
    if (section == nullptr) {
        return 0;
    }
    for (const KeyDefault& entry : order) {
        const char* stored = section->GetAttribute(entry.key);
        if (TextOrEmpty(stored != nullptr ? stored : entry.value) != ValueOf(values, entry.key)) {
            return 1;
        }
    }
    return 0;
}

// The keys in the order they are compared, with what a missing key reads as.
constexpr KeyDefault kCCompared[] = {
    {key::kOptimize, "5"},           {key::kCode, "5"},    {key::kDefines, ""},
    {key::kUndefines, ""},           {key::kIncludes, ""}, {key::kMisc, ""},
    {key::kLanguage, "2,2,2,2,2,2"},
};
constexpr KeyDefault kAsmCompared[] = {
    {key::kDefines, ""}, {key::kUndefines, ""},   {key::kIncludes, ""},
    {key::kMisc, ""},    {key::kCode, "2,2,2,3"},
};

}  // namespace

int CSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values) {
    return Differs(section, kCCompared, values);
}

int AsmSectionDiffers(const ProjectElement* section, std::span<const KeyDefault> values) {
    return Differs(section, kAsmCompared, values);
}
