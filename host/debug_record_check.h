// The records of "VEXA_Debug" that the debugger's parameters read ("sfSIM", "hwSIM", "Drv"),
// checked for set as the plug-in's readers take them apart (debug/debug_options.h); the settings
// table stores records as given, since each has a reader of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Why value cannot be stored as key of "VEXA_Debug", with its form; none when it reads, and for
// every other key.
std::optional<std::string> DebugRecordRefusal(std::string_view key, std::string_view value);
