// What an edit says when the text typed or pasted into it holds characters that the system code
// page, in which the project stores its text, has no character for. Such characters are refused
// rather than stored as a look-alike ("Ð" as "D").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The message naming the refused characters by their Unicode code points ("U+00D0"), since the
// code page cannot show them.
std::string UnstorableTextMessage(const std::vector<std::uint32_t>& refused);
