// What a compile printed, as the output window shows it. Under a compiler launcher the captured
// output holds the launcher's own lines besides the tool's, and when distcc retries a compile that
// failed on its server, the output of both runs: the counts must be those of the tool's own
// output, once, as a build without the launcher gives them.
#pragma once

#include <string>
#include <string_view>

#include "builder/build_context.h"

// A launched compile's output taken apart.
struct LaunchedOutput {
    std::string tool;      // what the tool printed in the run that counts
    std::string launcher;  // the launcher's own lines, in their order
};

// The launcher's lines are those that begin with its file name (launcher as the variable names
// it, without its folder and ".exe") followed by "[" (distcc[PID] ...) or ": " (ccache: ...).
// One of them that says the compile is "running locally" starts the run that counts, whatever
// it prints: what the tool printed before belongs to an earlier run (the server's, which distcc
// repeats here when it failed). Every other line is the tool's, in its order.
LaunchedOutput SplitLaunchedOutput(std::string_view output, std::string_view launcher);

struct ShownCompile {
    int errors = 0;
    int warnings = 0;
    bool toolPrinted = false;  // the tool printed anything (the launcher's lines aside)
};

// Shows a compile's captured output (up to its first zero byte) of source: the tool's own output
// filtered and counted, through FilterToolOutput when readDependencies is set, else through
// FilterText; under a compiler launcher (VEXA_COMPILER_LAUNCHER), the launcher's lines after it,
// as printed and not counted; then, for a failure that names no error, CountSilentFailure's line.
// The counts include that line's error.
ShownCompile ShowCompileOutput(BuildContext& context, const char* output, int exitCode,
                               std::string_view source, bool readDependencies);
