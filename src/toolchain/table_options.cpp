#include "toolchain/table_options.h"

#include "config/attribute_values.h"

std::string_view RowOption(const settings::Setting& row, int value) {
    switch (row.kind) {
        case settings::Kind::Flag:
            return TextOrEmpty(value == 1 ? row.option : row.offOption);
        case settings::Kind::Choice:
            if (value >= row.low && value <= row.high &&
                static_cast<std::size_t>(value - row.low) < row.choices.size()) {
                return TextOrEmpty(row.choices[static_cast<std::size_t>(value - row.low)].option);
            }
            return {};
        default:
            return {};
    }
}

void AppendFieldOptions(std::string_view section, std::string_view key, std::span<const int> fields,
                        std::string& options) {
    for (const settings::Setting& row : settings::SectionRows(section)) {
        if (key == row.key && row.field >= 0 &&
            static_cast<std::size_t>(row.field) < fields.size()) {
            options += RowOption(row, fields[static_cast<std::size_t>(row.field)]);
        }
    }
}
