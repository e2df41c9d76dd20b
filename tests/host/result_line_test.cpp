#include "result_line.h"

#include <gtest/gtest.h>

#include "host_services.h"

namespace {

// Each result line of the plug-in as it prints it, and texts that only resemble one.
TEST(ResultLine, TheErrorsOfThePluginsResultLinesOnly) {
    struct Case {
        const char* text;
        std::optional<int> errors;
    };
    const Case cases[] = {
        {"Result: 1 Error(s),0 Warning(s).\r\n", 1},
        {"Result: 0 Error(s),3 Warning(s).\r\n", 0},
        {"\r\nResult: 12 Error(s),0 Warning(s).\r\n", 12},
        {"\r\n.\\Debug\\demo.elf create - 0 Error(s),2 Warning(s).\r\n", 0},
        {"\r\n.\\Debug\\demo.elf not create - 1 Error(s),0 Warning(s).\r\n", 1},
        {".\\Debug\\demo.elf - 1 Error(s),0 Warning(s).\r\n", 1},
        {".\\Release\\ringbuf.a - 0 Error(s),0 Warning(s).\r\n", 0},
        // Not one of them: a tool's output, which holds more than one line or another text.
        {"x.c(1): error: e\r\nResult: 1 Error(s),0 Warning(s).\r\n", std::nullopt},
        {"Result: 1 Error(s),0 Warning(s).\r\nmore\r\n", std::nullopt},
        {"Result: 1 Error(s),0 Warning(s).", std::nullopt},
        {"Result: 1 Error(s),0 Warning(s).\n", std::nullopt},
        {"Result:  1 Error(s),0 Warning(s).\r\n", std::nullopt},
        {"Result: x Error(s),0 Warning(s).\r\n", std::nullopt},
        {"Result: 1 Error(s), Warning(s).\r\n", std::nullopt},
        {" - 1 Error(s),0 Warning(s).\r\n", std::nullopt},
        {"Linking...\n", std::nullopt},
        {"Result: 99999999999 Error(s),0 Warning(s).\r\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResultLineErrors(c.text), c.errors) << c.text;
    }
}

// The output window keeps the errors of the last result line printed.
TEST(ResultLine, OutputTextNotesTheLastResultLine) {
    HostState state;
    SetHostState(&state);
    HostOutputText("Compiling \"a.c\" ...\r\n", 0);
    EXPECT_FALSE(state.resultErrors);
    HostOutputText("Result: 2 Error(s),0 Warning(s).\r\n", 0);
    EXPECT_EQ(state.resultErrors, 2);
    HostOutputText("3 files compiled in 70 ms (slowest: a.c, 37 ms)\r\n", 0);
    EXPECT_EQ(state.resultErrors, 2);
    HostOutputText("\r\n.\\Debug\\demo.elf create - 0 Error(s),0 Warning(s).\r\n", 0);
    EXPECT_EQ(state.resultErrors, 0);
    SetHostState(nullptr);
}

}  // namespace
