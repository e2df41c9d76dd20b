// Telling a driver library's kind from its exports.
#pragma once

#include <string>

// The kind code of the driver library at path: AGDI when it exports "AG_Init", else RDI for
// "WinRDI_GetRDIProcVec", else JDI for "GetJDI". -1 for an empty path, a library that does not
// load, or one without any of the three. The library is released again.
int ValidateDriver(const std::string& path);

// True when the library at path loads (it is released again at once).
bool DriverLoads(const std::string& path);
