// The text in which the toolchain store hands over its toolchain records: records cut at "*",
// the fields of a record at "|" ("A|x|y|inc1?inc2|bin1?bin2|z*B|x|y||binB|z"), both as SplitText
// cuts.
#pragma once

#include <optional>
#include <string_view>

#include "toolchain/toolchain_record.h"

// One record's text: its first six fields, the missing ones empty; fields after the sixth are
// not read.
ToolchainRecord ParseToolchainRecord(std::string_view record);

// The first record whose name is name; the first record when none has that name; none when the
// text holds no record.
std::optional<ToolchainRecord> FindToolchainRecord(std::string_view text, std::string_view name);
