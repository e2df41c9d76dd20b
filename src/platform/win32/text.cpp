// Text between the system code page and UTF-8, by way of UTF-16.
#include <climits>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

// Converts in two calls: the first, with no buffer, returns the length, and the second fills a
// string of that length. The Windows call counts in int, hence the INT_MAX limit.
std::wstring Widen(std::string_view text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    // Passing the size instead of -1 means that text needs no terminating zero and that the length
    // counts none.
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage) {
    if (wide.empty() || wide.size() > INT_MAX) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace

std::size_t CharacterSize(std::string_view text, std::size_t at) {
    if (at >= text.size()) {
        return 0;
    }
    const bool lead = IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[at])) != FALSE;
    // A lead byte that ends the text counts as 1, so at plus the result never passes the end. In
    // code page 932, the bytes 83 5C give 2, but 83 alone gives 1.
    return lead && at + 1 < text.size() ? 2 : 1;
}

std::string SystemToUtf8(std::string_view text) {
    return Narrow(Widen(text, CP_ACP), CP_UTF8);
}

std::string Utf8ToSystem(std::string_view text) {
    // Characters that the system code page lacks do not survive this direction.
    return Narrow(Widen(text, CP_UTF8), CP_ACP);
}

}  // namespace platform
