// Stored lists of symbols, folders and files turned into tool options.
#pragma once

#include <string>
#include <string_view>

// " -D" and each blank-separated symbol, for every symbol; runs of blanks give nothing.
std::string FormatDefineList(std::string_view symbols);

// " -I" and each folder in double quotes. The text is a gathered include list whose items each end
// in "|"; text after the last "|" is ignored. A single item may itself list folders separated by
// ";". Empty items give nothing.
std::string FormatIncludeList(std::string_view folders);

// prefix, a double quote, the piece and a double quote, for every non-empty piece of list cut at
// separator. Empty for an empty list.
std::string JoinQuotedList(std::string_view list, std::string_view prefix, char separator);
