// The filter text of the file dialogs.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// Turns "Name|*.a;*.b|Other|*.*||" into the system's form: the same fields separated by zeros and
// ended by two zeros, which the returned string holds itself. A filter with one closing "|" or
// none gets the same ending. Empty for an empty filter.
std::string NulSeparatedFilter(std::string_view filter);

}  // namespace platform::win32
