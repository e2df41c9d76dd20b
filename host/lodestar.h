// One run of lodestar: the command line in, the exit status out.
#pragma once

#include <string>
#include <vector>

// Runs the command that the arguments (without the program name) give:
// 0 success; 1 the attribute asked for is absent, or the build failed; 2 a usage error, a project
// file or plug-in that cannot be read, a project that is read-only, in use by another lodestar for
// longer than the wait, or cannot be written; 130 a build stopped by Ctrl-C.
int RunLodestar(const std::vector<std::string>& arguments);
