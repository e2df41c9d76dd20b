#include "config/settings_table.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "config/attribute_values.h"
#include "config/text_scan.h"

namespace {

using settings::Setting;

const char* LevelValue(const Setting& row, SettingsLevel level) {
    return level == SettingsLevel::Project ? row.projectDefault : row.fileDefault;
}

bool AtLevel(const Setting& row, SettingsLevel level) {
    return level == SettingsLevel::Project ? row.written : row.fileDefault != nullptr;
}

// The fields of a packed attribute joined by index, each taken from the row by pick.
template <typename Pick>
std::string JoinFields(std::string_view section, std::string_view key, Pick&& pick) {
    std::vector<std::string> fields(settings::FieldCount(section, key));
    for (const Setting& row : settings::SectionRows(section)) {
        if (key == row.key && row.field >= 0) {
            fields[static_cast<std::size_t>(row.field)] = TextOrEmpty(pick(row));
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        joined += i == 0 ? "" : ",";
        joined += fields[i];
    }
    return joined;
}

// The defaults of one section at one level, with the texts the entries point into.
struct SectionDefaultsSet {
    std::vector<std::unique_ptr<std::string>> texts;
    std::vector<KeyDefault> entries;
};

SectionDefaultsSet MakeDefaults(std::string_view section, SettingsLevel level) {
    std::vector<const Setting*> rows;
    for (const Setting& row : settings::SectionRows(section)) {
        const bool seen = std::any_of(rows.begin(), rows.end(), [&](const Setting* earlier) {
            return std::strcmp(earlier->key, row.key) == 0;
        });
        if (!seen && AtLevel(row, level)) {
            rows.push_back(&row);
        }
    }
    if (level == SettingsLevel::File) {
        // A file-level section writes its lists first: the levels above a file are chosen there.
        std::stable_partition(rows.begin(), rows.end(), [](const Setting* row) {
            return row->kind == settings::Kind::Choice && row->field < 0;
        });
    }
    SectionDefaultsSet set;
    for (const Setting* row : rows) {
        const char* value = LevelValue(*row, level);
        if (row->field >= 0) {
            set.texts.push_back(
                std::make_unique<std::string>(DefaultValue(section, row->key, level)));
            value = set.texts.back()->c_str();
        }
        set.entries.push_back({row->key, value});
    }
    return set;
}

}  // namespace

std::span<const KeyDefault> SectionDefaults(const char* sectionName, SettingsLevel level) {
    static constexpr const char* kSections[] = {
        element::kConfiguration, element::kOutput, element::kUser,  element::kC,
        element::kAssembler,     element::kLinker, element::kDebug, element::kFileConfig,
    };
    static const auto sets = [] {
        std::vector<SectionDefaultsSet> made;
        for (const char* section : kSections) {
            made.push_back(MakeDefaults(section, SettingsLevel::Project));
            made.push_back(MakeDefaults(section, SettingsLevel::File));
        }
        return made;
    }();
    if (sectionName != nullptr) {
        for (std::size_t i = 0; i < std::size(kSections); ++i) {
            if (std::strcmp(kSections[i], sectionName) == 0) {
                return sets[2 * i + (level == SettingsLevel::File ? 1 : 0)].entries;
            }
        }
    }
    return {};
}

std::string DefaultValue(std::string_view section, std::string_view key, SettingsLevel level) {
    const Setting* row = settings::FindSetting(section, key);
    if (row != nullptr) {
        return std::string(TextOrEmpty(LevelValue(*row, level)));
    }
    return JoinFields(section, key, [&](const Setting& field) { return LevelValue(field, level); });
}

bool TakesLevelAbove(std::string_view section, std::string_view key) {
    for (const Setting& row : settings::SectionRows(section)) {
        if (key == row.key && row.inherit != nullptr) {
            return true;
        }
    }
    return false;
}

std::string InheritValue(std::string_view section, std::string_view key) {
    const Setting* row = settings::FindSetting(section, key);
    if (row != nullptr) {
        return std::string(TextOrEmpty(row->inherit));
    }
    return JoinFields(section, key, [](const Setting& field) { return field.inherit; });
}

int ReadFields(std::string_view text, std::span<int> fields) {
    std::string format;
    std::vector<ScanTarget> targets;
    for (int& field : fields) {
        format += format.empty() ? "%d" : ",%d";
        targets.emplace_back(&field);
    }
    return ScanText(text, format, targets.data(), targets.size());
}

std::string FormatFields(std::span<const int> fields) {
    std::string text;
    for (const int field : fields) {
        text += text.empty() ? "" : ",";
        text += std::to_string(field);
    }
    return text;
}
