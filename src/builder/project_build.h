// The project build (slot 5): which sources to compile, the link list, the link, and the modified
// flags that make the next build incremental.
#pragma once

#include <atomic>

#include "builder/build_context.h"

// Builds the active configuration, or rebuilds it after removing its outputs. stop is the stop
// byte, cleared when the build begins and read between files; another thread may set it. 1 for
// success, else 0.
int RunProjectBuild(BuildContext& context, int rebuild, std::atomic<unsigned char>& stop);
