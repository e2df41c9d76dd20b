// Comparing and folding texts without regard to case, as the stored names and extensions are
// compared (byte by byte, each byte folded by the C library).
#pragma once

#include <string>
#include <string_view>

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

std::string ToLowerCase(std::string text);
