// The environment in which the build's tools find their companion programs.
#pragma once

#include <string>

// The value of "Path" with the toolchain's folders appended where they do not occur yet.
std::string ExtendedToolPath(std::string path, const std::string& toolchainFolder);

// Extends "Path" (when it has a value) and sets "CYGWIN" when it is unset or empty.
void PrepareToolEnvironment(const std::string& toolchainFolder);
