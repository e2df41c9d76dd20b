// The text of a field that the user fills with options ("Misc", "Misc_end", "Def", the entry
// symbol and the section addresses) as it goes into a command line. A command line is one line:
// the tools read only blanks and tabs between their arguments, and the Makefile cannot hold a
// line break in a variable at all. So a line break in such a field separates options, as a blank
// does, everywhere the options are used: the build, the Makefile and the settings pages.
#pragma once

#include <string>
#include <string_view>

// text with each line break (CR LF, a lone CR or a lone LF) as one blank.
std::string OptionFieldText(std::string_view text);
