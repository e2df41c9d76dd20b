// Ctrl-C in the console reaches the handler, and the process goes on. The probe presses it in a
// console of its own, so the test program's console is left alone.
#include <gtest/gtest.h>

#include "platform/child_program.h"
#include "platform/platform.h"

namespace {

TEST(OnInterruptTest, CtrlCCallsTheHandlerAndTheProcessGoesOn) {
    const auto result = platform::RunCaptured(
        platform::QuoteArgument(platform_test::TestBinFolder() + "\\win32_interrupt_probe.exe"), "",
        4096);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(platform_test::Lines(result.output), std::vector<std::string>{"interrupts 2"});
    EXPECT_EQ(result.exitCode, 0u);
}

}  // namespace
