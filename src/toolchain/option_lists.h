// Stored lists of symbols, folders and files turned into tool options.
#pragma once

#include <string>
#include <string_view>

// " -D" and each blank-separated symbol, for every symbol; runs of blanks give nothing.
std::string FormatDefineList(std::string_view symbols);

// A file or folder named in a command line: every such name is written in double quotes by the
// rules the command line is split by (platform::QuotedText), so that no name can add, remove or
// change an argument.
//
// A file named on its own, as an argument of its own: quoted, with ".\" in front when it would
// begin with "-" and be read as an option.
std::string QuotedFile(std::string_view path);

// " -I" and each folder in double quotes. The text is a gathered include list whose items each end
// in "|"; text after the last "|" is ignored. A single item may itself list folders separated by
// ";". Empty items give nothing.
std::string FormatIncludeList(std::string_view folders);

// prefix and the quoted piece, for every non-empty piece of list cut at separator; the pieces are
// files on their own (QuotedFile) when files is set. Empty for an empty list.
std::string JoinQuotedList(std::string_view list, std::string_view prefix, char separator,
                           bool files = false);
