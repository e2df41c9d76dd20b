// The three entries through which the host's debugger writes settings back into the current
// configuration's "VEXA_Debug" section.
#pragma once

#include <string>
#include <string_view>

using DebugWriteBack = void (*)(const char* text);

// Replaces the driver path of "Drv" and keeps its kind and index.
void SetDriverPath(const char* path);
// Stores "AppPath".
void SetAppPath(const char* path);
// Stores "SrvOpt".
void SetServerOptions(const char* options);

// The "Drv" value with its path replaced: the driver part ("(RDI 0)") kept, the path always in
// angle brackets, which the readers of both stored forms accept.
std::string DriverWithPath(std::string_view stored, std::string_view path);
