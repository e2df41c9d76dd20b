// A launched compile's output taken apart, with what distcc 3.4 and ccache print.
#include "builder/compile_output.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kError =
    "src/led.c: In function 'led_on':\n"
    "src/led.c:6: error: 'undefined_thing' undeclared (first use in this function)\n";
constexpr const char* kWarning = "src/led.c:11: warning: #warning hello [-Wcpp]\n";

TEST(SplitLaunchedOutput, KeepsTheToolsOutputOfTheRunThatCountsAndTheLaunchersLinesApart) {
    struct Case {
        const char* what;
        const char* launcher;
        std::string output;
        std::string tool;
        std::string lines;
    };
    const std::string remoteFailed =
        "distcc[30110] ERROR: compile src/led.c on 127.0.0.1:39640 failed\n"
        "distcc[30110] (dcc_build_somewhere) Warning: remote compilation of 'src/led.c' failed, "
        "retrying locally\n";
    const std::string runningHere =
        "distcc[30110] Warning: failed to distribute src/led.c to 127.0.0.1:39640, running "
        "locally instead\n";
    const std::string localFailed = "distcc[30110] ERROR: compile src/led.c on localhost failed\n";
    const std::string noFallback =
        "distcc[30127] (dcc_build_somewhere) ERROR: failed to distribute and fallbacks are "
        "disabled\n";
    const std::string differs =
        "distcc[30960] (dcc_please_send_email_after_investigation) Warning: remote compilation of "
        "'src/led.c' failed, retried locally and got a different result.\n";
    const Case cases[] = {
        {"the server compiled", "distcc", std::string(kWarning), kWarning, ""},
        {"it failed there and here", "distcc",
         kError + remoteFailed + runningHere + kError + localFailed, kError,
         remoteFailed + runningHere + localFailed},
        {"it failed there, and here it printed only a warning", "distcc",
         kError + remoteFailed + runningHere + kWarning + differs, kWarning,
         remoteFailed + runningHere + differs},
        {"it failed there, and here it printed nothing", "distcc",
         kError + remoteFailed + runningHere, "", remoteFailed + runningHere},
        {"it failed there and may not run here", "distcc", kError + remoteFailed + noFallback,
         kError, remoteFailed + noFallback},
        {"no server answered", "/usr/bin/distcc",
         "distcc[29962] ERROR: nonblocking connect to 127.0.0.1:3632 failed: Connection "
         "refused\n" +
             runningHere + kError + localFailed,
         kError,
         "distcc[29962] ERROR: nonblocking connect to 127.0.0.1:3632 failed: Connection "
         "refused\n" +
             runningHere + localFailed},
        {"a launcher named with its folder and extension", "C:\\tools\\Distcc.EXE",
         kError + std::string("Distcc[1] x\n"), kError, "Distcc[1] x\n"},
        {"ccache's own message", "ccache",
         "ccache: error: Failed to create directory /nonexistent/cache: Permission denied\n", "",
         "ccache: error: Failed to create directory /nonexistent/cache: Permission denied\n"},
        // A source named like the launcher is the tool's: its diagnostics read "distcc:3:".
        {"a file named like the launcher", "distcc", "distcc:3: error: x\n", "distcc:3: error: x\n",
         ""},
        {"a last line without its line end", "distcc", kWarning + std::string("distcc[2] y"),
         kWarning, "distcc[2] y"},
        {"another launcher's lines", "ccache", kError + localFailed, kError + localFailed, ""},
        {"no launcher", "", kError + localFailed, kError + localFailed, ""},
    };
    for (const Case& c : cases) {
        const LaunchedOutput split = SplitLaunchedOutput(c.output, c.launcher);
        EXPECT_EQ(split.tool, c.tool) << c.what;
        EXPECT_EQ(split.launcher, c.lines) << c.what;
    }
}

}  // namespace
