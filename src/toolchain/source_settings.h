// The settings of one source, or of a whole configuration, gathered for the compiler's and the
// assembler's options.
//
// A source's settings come from several levels, nearest first: its own section, the sections of the
// same name of the folders above it, and the current configuration's section. The texts ("Def",
// "Misc", "Inc") of every level are joined; a numeric choice left at its inherit value takes the
// next level's value.
#pragma once

#include <array>
#include <string>

#include "config/settings_table.h"
#include "document/project_element.h"

// The joined texts of all levels.
struct GatheredTexts {
    std::string defines;   // each level's "Def" followed by a blank
    std::string misc;      // each level's "Misc" followed by a blank
    std::string includes;  // each level's "Inc" followed by "|"
};

// The compiler's numeric choices: the "Language" fields, and the optimisation and C standard
// indices. Each starts at the value that takes the next level's value.
struct CompilerChoices {
    static constexpr std::size_t kLanguageFields =
        settings::FieldCount(element::kC, key::kLanguage);
    static constexpr std::array<int, kLanguageFields> kInheritLanguage =
        settings::InheritFields<kLanguageFields>(element::kC, key::kLanguage);
    static constexpr int kInheritOptimize =
        settings::TableNumber(settings::FindSetting(element::kC, key::kOptimize)->inherit);
    static constexpr int kInheritStandard =
        settings::TableNumber(settings::FindSetting(element::kC, key::kCode)->inherit);

    std::array<int, kLanguageFields> language = kInheritLanguage;
    int optimize = kInheritOptimize;
    int standard = kInheritStandard;
};

// The assembler's numeric choices: the "Code" fields.
struct AssemblerChoices {
    static constexpr std::size_t kCodeFields =
        settings::FieldCount(element::kAssembler, key::kCode);
    static constexpr std::array<int, kCodeFields> kInherit =
        settings::InheritFields<kCodeFields>(element::kAssembler, key::kCode);
    std::array<int, kCodeFields> code = kInherit;
};

// Where the sections of one call come from.
struct SettingsLevels {
    // The section whose values come first.
    const ProjectElement* section = nullptr;
    // File level: the element whose same-named section is merged next, and then its parents'
    // (null when nothing lies above); configuration level: null.
    const ProjectElement* above = nullptr;
    // File level: the current configuration, whose section is merged last.
    const ProjectElement* configuration = nullptr;
    bool fileLevel = false;
};

// The levels of a call of the option builders. owner is the configuration at configuration
// level, else the source's own stored section (null: file level, with the section standing in for
// it); context is the file or group element at file level, whose parents are walked. A context
// without a parent (the settings pages' detached copy) is walked from above the element that
// holds owner, so that the preview shows the sections that the compile step merges.
SettingsLevels FindSettingsLevels(const ProjectElement* section, const ProjectElement* owner,
                                  const ProjectElement* context,
                                  const ProjectElement* configuration);

// Adds one level's texts.
void AppendLevelTexts(const ProjectElement& section, GatheredTexts& texts);
// Gives every choice still at its inherit value this level's value: an absent "Opt" or "Code"
// reads as 0; "Language" fields that the text lacks keep their values; the assembler's "Code"
// counts only when it holds all its numbers.
void MergeLevelChoices(const ProjectElement& section, CompilerChoices& choices);
void MergeLevelChoices(const ProjectElement& section, AssemblerChoices& choices);

// Visits each level's section, nearest first. At file level the walk above the source ends at the
// first element without a section of the same name.
template <typename Visit>
void ForEachSettingsLevel(const SettingsLevels& levels, Visit&& visit) {
    if (levels.section == nullptr) {
        return;
    }
    visit(*levels.section);
    if (!levels.fileLevel) {
        return;
    }
    const char* name = levels.section->name.c_str();
    for (const ProjectElement* element = levels.above; element != nullptr;
         element = element->parent) {
        const ProjectElement* section = element->FindChild(name);
        if (section == nullptr) {
            break;
        }
        visit(*section);
    }
    if (levels.configuration != nullptr) {
        if (const ProjectElement* section = levels.configuration->FindChild(name)) {
            visit(*section);
        }
    }
}

// Gathers the texts and the choices of all levels.
template <typename Choices>
void GatherSettings(const SettingsLevels& levels, GatheredTexts& texts, Choices& choices) {
    ForEachSettingsLevel(levels, [&](const ProjectElement& section) {
        AppendLevelTexts(section, texts);
        MergeLevelChoices(section, choices);
    });
}
