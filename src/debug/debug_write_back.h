// Writing back into the current configuration's "VEXA_Debug" section what the host's debugger
// hands the plug-in through the three entries of the interface block.
#pragma once

#include <string>
#include <string_view>

#include "config/build_config.h"
#include "config/host_services.h"

// Replaces the driver path of "Drv" and keeps its kind and index.
void WriteDriverPath(HostServices& host, const BuildConfig& model, const char* path);
// Stores "AppPath".
void WriteAppPath(HostServices& host, const BuildConfig& model, const char* path);
// Stores "SrvOpt".
void WriteServerOptions(HostServices& host, const BuildConfig& model, const char* options);

// The "Drv" value with its path replaced: the driver part ("(RDI 0)") kept, the path always in
// angle brackets, which the readers of both stored forms accept.
std::string DriverWithPath(std::string_view stored, std::string_view path);
