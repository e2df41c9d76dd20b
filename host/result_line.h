// The line with which the plug-in closes a build or a compile, as lodestar's output window reads
// it: the error count that decides lodestar's exit status.
#pragma once

#include <optional>
#include <string_view>

// The error count of text when text is, whole, one of the plug-in's result lines, each of which it
// prints with one call of OutputText:
//   "Result: N Error(s),M Warning(s).\r\n", also after "\r\n" (a compile, a build that stopped
//   before the link, a make build);
//   "\r\nIMAGE create - N Error(s),M Warning(s).\r\n", "\r\nIMAGE not create - ...",
//   "IMAGE - N Error(s),M Warning(s).\r\n" (a link, a conversion, a library).
// Nothing for any other text: a tool's output, which the plug-in prints in one call of its own,
// and whose line of that form would count as an error itself ("Error").
std::optional<int> ResultLineErrors(std::string_view text);
