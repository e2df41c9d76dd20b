// Whether a value may be stored as a setting, by the settings table: the row of the section and
// key, and what its kind holds. Flags, choices and integers must lie in their range (at file level
// the value that takes the level above too); a choice may be given by its name and is stored as
// its number. Decimal numbers, addresses, symbols, user commands and memory regions must read as
// their readers read them. Texts, options, paths, path lists and records are stored as given:
// their readers take any text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings_table.h"

// Whether section is one that the table knows at level: the configuration element and its
// sections at project level; the file element and the file-level sections at file level.
bool SectionKnown(std::string_view section, SettingsLevel level);

// The keys of a section at a level, in table order, each once.
std::vector<std::string> SectionKeys(std::string_view section, SettingsLevel level);

// The sections that the table knows at a level, in table order.
std::vector<std::string> KnownSections(SettingsLevel level);

// The row of a key at a level (field 0 for a packed attribute); null when the key has none there.
const settings::Setting* KeyRow(std::string_view section, std::string_view key,
                                SettingsLevel level);

// What a check found: the text to store, or why the value is refused.
struct SettingCheck {
    std::optional<std::string> stored;
    std::string refusal;  // "\"high\" is not one of them"
};

// Checks value for a key that KeyRow finds.
SettingCheck CheckSetting(std::string_view section, std::string_view key, std::string_view value,
                          SettingsLevel level);

// The values a key accepts, for a message: "Opt: 0..4 (0 O0, 1 O1, 2 O2, 3 O3, 4 Os)".
std::string AcceptedValues(std::string_view section, std::string_view key, SettingsLevel level);
