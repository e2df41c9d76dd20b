// The options that the settings table's rows give: a Flag's option when it is 1 (or its other
// option when it is not), a Choice's option for the chosen entry.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "config/settings_table.h"

// The option of one row for its value; empty when the value gives none.
std::string_view RowOption(const settings::Setting& row, int value);

// The options of the fields of a packed attribute, in the table's order of its rows.
void AppendFieldOptions(std::string_view section, std::string_view key, std::span<const int> fields,
                        std::string& options);
