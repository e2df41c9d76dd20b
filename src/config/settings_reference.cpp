#include "config/settings_reference.h"

#include <string_view>
#include <vector>

#include "config/settings_table.h"

namespace {

using settings::Kind;
using settings::Setting;

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Flag:
            return "flag";
        case Kind::Choice:
            return "choice";
        case Kind::Integer:
            return "integer";
        case Kind::Number:
            return "decimal number";
        case Kind::Address:
            return "address";
        case Kind::Symbol:
            return "symbol";
        case Kind::Text:
            return "text";
        case Kind::Options:
            return "options";
        case Kind::Path:
            return "path";
        case Kind::PathList:
            return "path list";
        case Kind::Commands:
            return "commands";
        case Kind::Regions:
            return "regions";
        case Kind::Record:
            return "record";
    }
    return "";
}

// The values a row accepts at project level.
std::string Values(const Setting& row) {
    switch (row.kind) {
        case Kind::Flag:
            return "0, 1";
        case Kind::Choice: {
            std::string values;
            for (std::size_t i = 0; i < row.choices.size(); ++i) {
                values += values.empty() ? "" : ", ";
                values += std::to_string(settings::ChoiceValue(row, i)) + " " + row.choices[i].name;
            }
            return values;
        }
        case Kind::Integer:
            return std::to_string(row.low) + ".." + std::to_string(row.high);
        default:
            return "";
    }
}

// A stored value in the table: in backquotes, "(empty)" for an empty one, nothing for none.
std::string Value(const char* value) {
    if (value == nullptr) {
        return "";
    }
    return *value == '\0' ? "(empty)" : "`" + std::string(value) + "`";
}

// A cell's text, with the characters that end a cell escaped.
std::string Cell(std::string_view text) {
    std::string cell;
    for (const char c : text) {
        cell += c == '|' ? std::string("\\|") : std::string(1, c);
    }
    return cell;
}

// The options a row gives.
std::string Options(const Setting& row) {
    auto quoted = [](const char* option) {
        return "`" +
               std::string(std::string_view(option).substr(
                   std::string_view(option).find_first_not_of(' '))) +
               "`";
    };
    std::string text;
    if (row.kind == Kind::Flag && row.option != nullptr) {
        text = "1: " + quoted(row.option);
        if (row.offOption != nullptr) {
            text += ", else " + quoted(row.offOption);
        }
    }
    if (row.kind == Kind::Choice) {
        for (std::size_t i = 0; i < row.choices.size(); ++i) {
            const char* option = row.choices[i].option;
            if (option != nullptr && *option != '\0') {
                text += text.empty() ? "" : ", ";
                text += std::to_string(settings::ChoiceValue(row, i)) + ": " + quoted(option);
            }
        }
    }
    return text;
}

// A file-level value, with the value that takes the level above when it is another.
std::string FileLevel(const Setting& row) {
    std::string text = Value(row.fileDefault);
    if (row.fileDefault != nullptr && row.inherit != nullptr && *row.inherit != '\0') {
        text += std::string_view(row.fileDefault) == row.inherit
                    ? " (the level above)"
                    : std::string("; `") + row.inherit + "` the level above";
    }
    return text;
}

std::string KeyName(const Setting& row) {
    std::string name = "`" + std::string(row.key) + "`";
    if (row.field >= 0) {
        name += " field " + std::to_string(row.field + 1);
    }
    return name;
}

// The rows of a section, packed fields in field order.
std::vector<const Setting*> InFieldOrder(std::span<const Setting> rows) {
    std::vector<const Setting*> ordered;
    for (const Setting& row : rows) {
        if (row.field > 0) {
            continue;
        }
        if (row.field < 0) {
            ordered.push_back(&row);
            continue;
        }
        for (int field = 0;; ++field) {
            const Setting* next = settings::FindSetting(row.section, row.key, field);
            if (next == nullptr) {
                break;
            }
            ordered.push_back(next);
        }
    }
    return ordered;
}

}  // namespace

std::string SettingsReference() {
    std::string text;
    std::string_view section;
    for (const Setting& first : settings::kTable) {
        if (section == first.section) {
            continue;
        }
        section = first.section;
        text += text.empty() ? "" : "\n";
        text += "#### `" + std::string(section) + "`";
        if (section == element::kConfiguration) {
            text += ": the target keys";
        }
        text +=
            "\n\n| Key | Kind | Values | New configuration | File level | Page | Option | "
            "Meaning |\n|---|---|---|---|---|---|---|---|\n";
        for (const Setting* row : InFieldOrder(settings::SectionRows(section))) {
            const char* created = row->written ? row->projectDefault : nullptr;
            std::string projectValue = Value(created);
            if (row->written && row->projectDefault == nullptr) {
                projectValue = "(computed)";
            }
            text += "| " + KeyName(*row) + " | " + KindName(row->kind) + " | " +
                    Cell(Values(*row)) + " | " + Cell(projectValue) + " | " +
                    Cell(FileLevel(*row)) + " | " + (row->page != nullptr ? row->page : "") +
                    " | " + Cell(Options(*row)) + " | " + Cell(row->meaning) + " |\n";
        }
    }
    return text;
}
