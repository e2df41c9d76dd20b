// The recorded prerequisites of the project's sources: the absolute path of a source file maps to
// the sorted set of the files it depends on. Keys and members compare byte for byte.
#pragma once

#include <map>
#include <set>
#include <string>

using HeaderSet = std::set<std::string>;
using HeaderMap = std::map<std::string, HeaderSet>;
