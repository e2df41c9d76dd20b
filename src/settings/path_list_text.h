// The stored form of a list of paths (include folders, library files, library folders): every
// entry followed by "|", as ".\inc|C:\lib\inc|". Older projects separate the entries with ";".
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The entries of a stored list, in order. The text is cut at every "|" when it holds one, else at
// every ";"; a text with neither is one entry, an empty text none. The separator ends an entry, so
// nothing after the last one is no entry, while an empty piece between two separators is one.
// The separators are found character by character in the system code page, so the second byte of
// a double-byte character never cuts an entry.
std::vector<std::string> SplitPathList(std::string_view text);

// The stored form of entries: each one followed by "|".
std::string JoinPathList(const std::vector<std::string>& entries);
