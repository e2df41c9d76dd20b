// The texts of the define fields: preprocessor symbols separated by white space.
#pragma once

#include <string>

// What the define fields say when a character does not belong there.
inline constexpr const char* kSymbolTextMessage =
    "输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON E234";

// True when every character of text is an ASCII letter or digit, white space (blank, tab, line or
// page break) or "_". Otherwise removes the first character that is not (all its bytes, when it is
// a character of several bytes in the system code page) and returns false.
bool RemoveFirstNonSymbolCharacter(std::string& text);
