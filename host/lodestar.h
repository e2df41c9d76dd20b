// One run of lodestar: the command line in, the exit status out.
#pragma once

#include <string>
#include <vector>

// Runs the command that the arguments (without the program name) give:
// 0 success; 1 the attribute asked for is absent; 2 a usage error, or a project file or plug-in
// that cannot be read.
int RunLodestar(const std::vector<std::string>& arguments);
