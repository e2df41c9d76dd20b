#include "config/setting_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "config/memory_regions.h"
#include "config/text_case.h"
#include "config/text_scan.h"
#include "config/user_commands.h"
#include "config/value_checks.h"

namespace {

using settings::Kind;
using settings::Setting;

bool AtLevel(const Setting& row, SettingsLevel level) {
    const std::string_view section = row.section;
    if (level == SettingsLevel::Project) {
        return section != element::kFileConfig && section != element::kFile;
    }
    return section == element::kFile || row.fileDefault != nullptr;
}

// A whole number written with digits only, and an optional sign.
std::optional<long long> WholeNumber(std::string_view text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

// The numbers that a ranged row accepts at file level besides its range: the value that takes
// the level above, and the value a new file-level section gets.
bool FileLevelValue(const Setting& row, long long value) {
    for (const char* text : {row.inherit, row.fileDefault}) {
        if (text != nullptr && *text != '\0' && WholeNumber(text) == value) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> CheckRanged(const Setting& row, std::string_view value,
                                       SettingsLevel level) {
    if (row.kind == Kind::Choice) {
        for (std::size_t i = 0; i < row.choices.size(); ++i) {
            if (EqualsIgnoringCase(value, row.choices[i].name)) {
                return std::to_string(settings::ChoiceValue(row, i));
            }
        }
    }
    const std::optional<long long> number = WholeNumber(value);
    if (!number) {
        return std::nullopt;
    }
    bool accepted = *number >= row.low && *number <= row.high;
    if (row.kind == Kind::Choice) {
        accepted = false;
        for (std::size_t i = 0; i < row.choices.size(); ++i) {
            accepted = accepted || settings::ChoiceValue(row, i) == *number;
        }
    }
    if (!accepted && !(level == SettingsLevel::File && FileLevelValue(row, *number))) {
        return std::nullopt;
    }
    return std::to_string(*number);
}

bool IsUserCommands(std::string_view value) {
    const UserCommands read = ReadUserCommands(value, UserCommands{});
    const char close = value.empty() ? '\0' : value.back();
    return read.fieldsRead == 4 && (close == '>' || close == ')') &&
           std::all_of(read.enabled.begin(), read.enabled.end(),
                       [](int flag) { return flag == 0 || flag == 1; });
}

std::size_t RegionCount(std::string_view key) {
    for (const RegionList& list : MemoryLayout::kLists) {
        if (key == list.key) {
            return list.count;
        }
    }
    return 0;
}

bool IsRegionList(std::string_view key, std::string_view value) {
    const std::size_t count = RegionCount(key);
    std::vector<MemoryRegion> regions(count);
    std::string format;
    std::vector<ScanTarget> targets;
    for (std::size_t i = 0; i < count; ++i) {
        format += i == 0 ? "%d,%x,%x,%d" : "#%d,%x,%x,%d";
        targets.insert(targets.end(),
                       {ScanTarget(&regions[i].enabled), ScanTarget(&regions[i].start),
                        ScanTarget(&regions[i].length), ScanTarget(&regions[i].flag)});
    }
    return count != 0 &&
           ScanText(value, format, targets.data(), targets.size()) == static_cast<int>(4 * count) &&
           std::all_of(regions.begin(), regions.end(), [](const MemoryRegion& region) {
               return region.enabled == 0 || region.enabled == 1;
           });
}

// The value of one row (one field of a packed attribute) as it is to be stored.
std::optional<std::string> CheckValue(const Setting& row, std::string_view value,
                                      SettingsLevel level) {
    switch (row.kind) {
        case Kind::Flag:
        case Kind::Choice:
        case Kind::Integer:
            return CheckRanged(row, value, level);
        case Kind::Number:
        case Kind::Address:
        case Kind::Symbol:
        case Kind::Path:
            // As the settings sheet takes a typed value of the kind.
            return value_check::Accepts(row.kind, value) ? std::optional<std::string>(value)
                                                         : std::nullopt;
        case Kind::Commands:
            return IsUserCommands(value) ? std::optional<std::string>(value) : std::nullopt;
        case Kind::Regions:
            return IsRegionList(row.key, value) ? std::optional<std::string>(value) : std::nullopt;
        case Kind::Text:
        case Kind::Options:
        case Kind::PathList:
        case Kind::Record:
            return std::string(value);
    }
    return std::nullopt;
}

// What one row accepts: "0..4 (0 O0, 1 O1, 2 O2, 3 O3, 4 Os)".
std::string RowValues(const Setting& row, SettingsLevel level) {
    std::string text;
    switch (row.kind) {
        case Kind::Flag:
        case Kind::Integer:
            text = std::to_string(row.low) + ".." + std::to_string(row.high);
            break;
        case Kind::Choice: {
            std::string names;
            for (std::size_t i = 0; i < row.choices.size(); ++i) {
                names += names.empty() ? "" : ", ";
                names += std::to_string(settings::ChoiceValue(row, i)) + " " + row.choices[i].name;
            }
            text = row.choices[0].value < 0 ? std::to_string(row.low) + ".." +
                                                  std::to_string(row.high) + " (" + names + ")"
                                            : "one of " + names;
            break;
        }
        case Kind::Number:
            return "a decimal number above zero (48 or 7.3728)";
        case Kind::Address:
            return "an address of 32 bits: 0x and hexadecimal digits, or a decimal number";
        case Kind::Path:
            return "a path without '<' or '>'";
        case Kind::Symbol:
            return "a symbol: letters, digits, '_', '.' and '$', not first a digit; or nothing";
        case Kind::Commands:
            return "two commands, \"FLAG,<COMMAND>#FLAG,<COMMAND>\", each FLAG 0 or 1";
        case Kind::Regions:
            return std::to_string(RegionCount(row.key)) +
                   " regions \"ENABLED,START,LENGTH,FLAG\" separated by '#', ENABLED 0 or 1, "
                   "START and LENGTH hexadecimal";
        default:
            return "any text";
    }
    if (level == SettingsLevel::File && row.inherit != nullptr && *row.inherit != '\0') {
        text += ", or " + std::string(row.inherit) + " (the level above)";
    }
    return text;
}

}  // namespace

bool SectionKnown(std::string_view section, SettingsLevel level) {
    for (const Setting& row : settings::SectionRows(section)) {
        if (AtLevel(row, level)) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> SectionKeys(std::string_view section, SettingsLevel level) {
    std::vector<std::string> keys;
    for (const Setting& row : settings::SectionRows(section)) {
        if (AtLevel(row, level) && std::find(keys.begin(), keys.end(), row.key) == keys.end()) {
            keys.emplace_back(row.key);
        }
    }
    return keys;
}

std::vector<std::string> KnownSections(SettingsLevel level) {
    std::vector<std::string> sections;
    for (const Setting& row : settings::kTable) {
        if (AtLevel(row, level) &&
            std::find(sections.begin(), sections.end(), row.section) == sections.end()) {
            sections.emplace_back(row.section);
        }
    }
    return sections;
}

const settings::Setting* KeyRow(std::string_view section, std::string_view key,
                                SettingsLevel level) {
    const Setting* row = settings::FindSetting(section, key);
    if (row == nullptr) {
        row = settings::FindSetting(section, key, 0);
    }
    return row != nullptr && AtLevel(*row, level) ? row : nullptr;
}

SettingCheck CheckSetting(std::string_view section, std::string_view key, std::string_view value,
                          SettingsLevel level) {
    const Setting* row = KeyRow(section, key, level);
    if (row == nullptr) {
        return {std::nullopt, "no such setting"};
    }
    const std::string shown = "\"" + std::string(value) + "\"";
    if (row->field < 0) {
        std::optional<std::string> stored = CheckValue(*row, value, level);
        return {stored, stored ? std::string() : shown + " is refused"};
    }
    const std::size_t count = settings::FieldCount(section, key);
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = value.find(',', start);
        fields.push_back(value.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            break;
        }
        start = comma + 1;
    }
    if (fields.size() != count) {
        return {std::nullopt, shown + " has " + std::to_string(fields.size()) + " field" +
                                  (fields.size() == 1 ? "" : "s") + ", not " +
                                  std::to_string(count)};
    }
    std::string stored;
    for (std::size_t i = 0; i < count; ++i) {
        const Setting* fieldRow = settings::FindSetting(section, key, static_cast<int>(i));
        std::optional<std::string> field = CheckValue(*fieldRow, fields[i], level);
        if (!field) {
            return {std::nullopt, "field " + std::to_string(i + 1) + " of " + shown + " (\"" +
                                      std::string(fields[i]) + "\") is refused"};
        }
        stored += (i == 0 ? "" : ",") + *field;
    }
    return {stored, {}};
}

std::string AcceptedValues(std::string_view section, std::string_view key, SettingsLevel level) {
    const Setting* row = KeyRow(section, key, level);
    if (row == nullptr) {
        return std::string(key) + ": no such setting";
    }
    if (row->field < 0) {
        return std::string(key) + ": " + RowValues(*row, level);
    }
    const std::size_t count = settings::FieldCount(section, key);
    std::string text =
        std::string(key) + ": " + std::to_string(count) + " values separated by commas (";
    for (std::size_t i = 0; i < count; ++i) {
        const Setting* fieldRow = settings::FindSetting(section, key, static_cast<int>(i));
        text += (i == 0 ? "" : "; ") + std::to_string(i + 1) + " " + fieldRow->meaning + ": " +
                RowValues(*fieldRow, level);
    }
    return text + ")";
}
