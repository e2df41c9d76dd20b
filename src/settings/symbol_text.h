// The texts of the define fields: preprocessor symbols separated by white space.
#pragma once

#include <string>
#include <vector>

// What the define fields say when a character does not belong there.
inline constexpr const char* kSymbolTextMessage =
    "输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON E234";

// Removes every character of text that is not an ASCII letter or digit, white space (blank, tab,
// line or page break) or "_" (all its bytes, when it is a character of several bytes in the system
// code page). Gives the characters removed, each once, in the order they first stood in the text;
// none when the text was clean.
std::vector<std::string> RemoveNonSymbolCharacters(std::string& text);

// The input-error message for a text from which refused were removed: the expected form, then the
// refused characters, blank-separated.
std::string SymbolTextMessage(const std::vector<std::string>& refused);
