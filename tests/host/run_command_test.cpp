// Slot 16, run with lodestar itself as the program, so that the test needs no other tool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host_services.h"
#include "lodestar_runner.h"
#include "platform/platform.h"

namespace {

// Quotes the program's path alone, so that blanks in it do not split it. The arguments are
// appended as they are; a caller whose argument needs quotes must add them.
std::string ProgramLine(const std::string& arguments) {
    return platform::QuoteArgument(LodestarProgram()) + " " + arguments;
}

TEST(RunCommandService, SucceedsForExitZeroWithTheOutputInTheBuffer) {
    // The filler makes a missing terminator visible: without a zero written by the call, the text
    // read below would not end where the output does.
    std::vector<char> buffer(4096, 'x');
    int exitCode = 99;
    EXPECT_EQ(HostRunCommand(ProgramLine("--help").c_str(), nullptr, buffer.data(),
                             static_cast<int>(buffer.size()), &exitCode),
              1);
    EXPECT_EQ(std::string(buffer.data()).rfind("usage: lodestar", 0), 0u) << buffer.data();
}

TEST(RunCommandService, CutsTheOutputToTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    int exitCode = 99;
    // A size of 6 leaves room for 5 characters and the terminating zero, hence "usage". The byte
    // at index 6 is the first one past the stated size and must keep its filler. So small a buffer
    // gets the start of the output without a cut line.
    EXPECT_EQ(HostRunCommand(ProgramLine("--help").c_str(), "", buffer, 6, &exitCode), 1);
    EXPECT_STREQ(buffer, "usage");
    EXPECT_EQ(buffer[6], 'x');
}

// An output that does not fit keeps its end, where a compiler's errors are, as well as its start,
// with a line between them that says so; all of it within the buffer. lodestar's own "show" of a
// large project is the output.
TEST(RunCommandService, AnOutputThatDoesNotFitKeepsItsStartAndItsEnd) {
    LodestarRunner lodestar;
    lodestar.Ok({"new", "Debug"});
    for (int i = 0; i < 40; ++i) {
        // 40 values of 100 characters make 4000 characters before any key is counted, which is
        // what the size check below relies on.
        lodestar.Ok({"set", "project", "Key" + std::to_string(i), std::string(100, 'v')});
    }
    const std::string line =
        ProgramLine(platform::QuoteArgument(lodestar.Native("demo.prj")) + " show");
    const std::string whole = lodestar.Ok({"show"});
    ASSERT_GT(whole.size(), 4000u);
    // The three sizes are one that just fits the output with its terminating zero, one that is a
    // single byte too small, and one far too small.
    for (const std::size_t size : {whole.size() + 1, whole.size(), std::size_t{2000}}) {
        // The buffer has one byte more than the call is told of, as a guard.
        std::vector<char> buffer(size + 1, 'x');
        int exitCode = 99;
        EXPECT_EQ(
            HostRunCommand(line.c_str(), nullptr, buffer.data(), static_cast<int>(size), &exitCode),
            1);
        EXPECT_EQ(buffer[size], 'x') << "nothing written past the buffer";
        const std::string text = buffer.data();
        if (size > whole.size()) {
            EXPECT_EQ(text, whole);
            continue;
        }
        const std::size_t cut = text.find("lodestar: output cut after ");
        ASSERT_NE(cut, std::string::npos) << text;
        // What follows the cut line's own line end is the kept end of the output.
        const std::string end = text.substr(text.find('\n', cut) + 1);
        EXPECT_EQ(whole.rfind(text.substr(0, cut), 0), 0u) << "the start of the output";
        EXPECT_EQ(whole.substr(whole.size() - end.size()), end) << "the end of the output";
        // Nearly half of the room should go to the end; a third leaves slack for the cut line and
        // for cutting at line ends. For 2000 bytes the end must exceed 666.
        EXPECT_GT(end.size(), size / 3);
        // Strictly less, because the terminating zero needs a byte of the buffer too.
        EXPECT_LT(text.size(), size);
    }
}

// The return value says only whether the program succeeded; its own code, 2 for a project without
// a command, comes through the last argument. The 99 set before shows that the call wrote it.
TEST(RunCommandService, GivesTheExitCodeOfAFailingProgram) {
    char buffer[512];
    int exitCode = 99;
    EXPECT_EQ(
        HostRunCommand(ProgramLine("demo.prj").c_str(), nullptr, buffer, sizeof buffer, &exitCode),
        0);
    EXPECT_EQ(exitCode, 2);
    EXPECT_NE(std::string(buffer).find("no command given"), std::string::npos) << buffer;
}

TEST(RunCommandService, AProgramThatCannotStartGivesMinusOneAndAMessage) {
    char buffer[512];
    int exitCode = 99;
    EXPECT_EQ(
        HostRunCommand("no-such-program-of-lodestar x", nullptr, buffer, sizeof buffer, &exitCode),
        0);
    EXPECT_EQ(exitCode, -1);
    std::string message = buffer;
    EXPECT_NE(message.find("no-such-program-of-lodestar"), std::string::npos) << message;
    // The first line end is also the last character, so the message is exactly one line.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    // An empty command line is treated like a program that cannot start.
    EXPECT_EQ(HostRunCommand("", nullptr, buffer, sizeof buffer, &exitCode), 0);
    EXPECT_EQ(exitCode, -1);
}

// A tool that fails without printing anything (as a crashed one does) leaves an error line, so
// that the build counts the failure.
TEST(RunCommandService, AProgramThatFailsSilentlyLeavesAnErrorLine) {
    ScratchFolder folder;
    char buffer[512];
    int exitCode = 99;
    // The quotes around the whole line send it to the command interpreter, which ends with code 3
    // and prints nothing.
    EXPECT_EQ(HostRunCommand("\"exit 3\"", folder.Path().c_str(), buffer, sizeof buffer, &exitCode),
              0);
    EXPECT_EQ(exitCode, 3);
    EXPECT_NE(std::string(buffer).find("lodestar: error: "), std::string::npos) << buffer;
    EXPECT_NE(std::string(buffer).find("exit code 3"), std::string::npos) << buffer;
}

// The line holds a separator, a redirection and a second command. A shell would create the marker
// file; here they reach the program as ordinary arguments after --help, which still succeeds.
TEST(RunCommandService, ArgumentsNeverReachAShell) {
    ScratchFolder folder;
    std::string marker = folder.Inside("marker");
    char buffer[512];
    int exitCode = 0;
    std::string line =
        ProgramLine("--help ; echo x > " + platform::NativePath(marker) + " && echo x");
    EXPECT_EQ(HostRunCommand(line.c_str(), folder.Path().c_str(), buffer, sizeof buffer, &exitCode),
              1);
    EXPECT_FALSE(platform::PathExists(marker));
}

TEST(RunCommandService, TheUsersQuotedCommandGoesToTheInterpreter) {
    ScratchFolder folder;
    char buffer[512];
    int exitCode = 99;
    EXPECT_EQ(
        HostRunCommand("\"echo one\"", folder.Path().c_str(), buffer, sizeof buffer, &exitCode), 1);
    // Compares the beginning alone, since the interpreter's line end follows the word.
    EXPECT_EQ(std::string(buffer).rfind("one", 0), 0u) << buffer;
}

}  // namespace
