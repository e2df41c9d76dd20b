#include "toolchain/source_settings.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "toolchain/option_field.h"

namespace {

// Skipping empty values means that a non-empty joined text always ends in end, which
// AppendSymbolOptions relies on when it cuts the last character.
void AppendIfSet(const ProjectElement& section, const char* key, char end, std::string& text) {
    const char* value = section.GetAttribute(key);
    if (value != nullptr && *value != '\0') {
        text += value;
        text += end;
    }
}

// An option field: its line breaks are blanks.
void AppendFieldIfSet(const ProjectElement& section, const char* key, std::string& text) {
    const char* value = section.GetAttribute(key);
    if (value != nullptr && *value != '\0') {
        text += OptionFieldText(value);
        text += ' ';
    }
}

// The "no warnings" field of the assembler's "Code" (the fourth) has 3 for its inherit value in
// the settings table, while the file-level page stores 2, the inherit value of every other field,
// for an undetermined box. Stored projects hold either, so both mean "as the level above".
constexpr std::size_t kAssemblerNoWarningsField = 3;
static_assert(AssemblerChoices::kInherit[kAssemblerNoWarningsField] == 3);

bool InheritsAssemblerCodeField(std::size_t field, int value) {
    return value == AssemblerChoices::kInherit[field] ||
           (field == kAssemblerNoWarningsField && value == 2);
}

}  // namespace

SettingsLevels FindSettingsLevels(const ProjectElement* section, const ProjectElement* owner,
                                  const ProjectElement* context,
                                  const ProjectElement* configuration) {
    SettingsLevels levels;
    levels.section = section;
    levels.fileLevel = owner == nullptr || !owner->name.Equals(element::kConfiguration);
    if (owner == nullptr) {
        owner = section;
    }
    if (!levels.fileLevel) {
        return levels;
    }
    levels.configuration = configuration;
    if (context != nullptr && context->parent != nullptr) {
        levels.above = context->parent;
    } else if (owner != nullptr && owner->parent != nullptr) {
        // owner is the section stored under the real file or group; the walk starts above it.
        levels.above = owner->parent->parent;
    }
    return levels;
}

void AppendLevelTexts(const ProjectElement& section, GatheredTexts& texts) {
    AppendFieldIfSet(section, key::kDefines, texts.defines);
    AppendFieldIfSet(section, key::kMisc, texts.misc);
    AppendIfSet(section, key::kIncludes, '|', texts.includes);
}

void MergeLevelChoices(const ProjectElement& section, CompilerChoices& choices) {
    std::array<int, CompilerChoices::kLanguageFields> language = choices.language;
    ReadFields(AttributeText(&section, key::kLanguage), language);
    for (std::size_t i = 0; i < language.size(); ++i) {
        if (choices.language[i] == CompilerChoices::kInheritLanguage[i]) {
            choices.language[i] = language[i];
        }
    }
    if (choices.optimize == CompilerChoices::kInheritOptimize) {
        choices.optimize = AttributeNumber(&section, key::kOptimize);
    }
    if (choices.standard == CompilerChoices::kInheritStandard) {
        choices.standard = AttributeNumber(&section, key::kCode);
    }
}

void MergeLevelChoices(const ProjectElement& section, AssemblerChoices& choices) {
    std::array<int, AssemblerChoices::kCodeFields> code{};
    if (ReadFields(AttributeText(&section, key::kCode), code) != static_cast<int>(code.size())) {
        return;
    }
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (InheritsAssemblerCodeField(i, choices.code[i])) {
            choices.code[i] = code[i];
        }
    }
}
