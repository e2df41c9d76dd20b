// Running programs: captured, through a pipe, into a file; exit codes, output limits, folders,
// programs that do not exist, and arguments that arrive as they were given.
#include <gtest/gtest.h>

#include <thread>

#include "platform/child_program.h"
#include "platform/platform.h"
#include "platform/scoped_env.h"
#include "platform/test_folder.h"

namespace {

using platform_test::ChildBytes;
using platform_test::ChildCommand;
using platform_test::Lines;
using Strings = std::vector<std::string>;

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// The current folder as the system spells it while folder is current.
std::string SpelledWhileCurrent(const std::string& folder) {
    // The current folder belongs to the whole process, so it is saved here and put back before
    // returning. The callers compare against what a child prints with "cwd", and the system may
    // spell the same folder differently from the path that was passed in, for instance when part
    // of it is a link.
    const std::string saved = platform::CurrentFolder();
    EXPECT_TRUE(platform::SetCurrentFolder(folder));
    const std::string spelled = platform::CurrentFolder();
    platform::SetCurrentFolder(saved);
    return spelled;
}

// The other child tests depend on this program. When it is missing, this test names the path that
// was tried, which explains the failures that follow.
TEST(Child, IsBesideTheTests) {
    ASSERT_TRUE(platform::IsFile(platform_test::ChildPath())) << platform_test::ChildPath();
}

// The parameter is the exit code that the child is asked to end with.
class ExitCodeTest : public ::testing::TestWithParam<int> {};

TEST_P(ExitCodeTest, ComesBackFromEveryMode) {
    const std::string command = ChildCommand({"exit", std::to_string(GetParam())});
    // GetParam() is an int while the result holds an unsigned code, so one conversion here keeps
    // the three comparisons free of mixed signs.
    const auto code = static_cast<std::uint32_t>(GetParam());

    const platform::ProcessResult captured = platform::RunCaptured(command, "", 1000);
    ASSERT_TRUE(captured.started);
    EXPECT_EQ(captured.exitCode, code);

    const platform::ProcessResult piped = platform::RunPiped(command, "");
    ASSERT_TRUE(piped.started);
    EXPECT_EQ(piped.exitCode, code);

    platform_test::TestFolder folder;
    const platform::ProcessResult toFile = platform::RunToFile(command, "", folder / "out.txt");
    ASSERT_TRUE(toFile.started);
    EXPECT_EQ(toFile.exitCode, code);
}

// A POSIX exit status carries only the low eight bits, so 255 is the largest code that can come
// back unchanged on every platform.
INSTANTIATE_TEST_SUITE_P(Codes, ExitCodeTest, ::testing::Values(0, 1, 2, 42, 255));

// Both streams share one pipe, and the child flushes after each action, so the order of arrival is
// the order of the arguments. The limit of 1000 is far above what is written, hence no truncation.
TEST(RunCaptured, BothOutputsArriveInTheOrderWritten) {
    const platform::ProcessResult result =
        platform::RunCaptured(ChildCommand({"out", "one", "err", "two", "out", "three"}), "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), (Strings{"one", "two", "three"}));
    EXPECT_FALSE(result.truncated);
}

// The child reaches "exit 7" only after all 300000 bytes have been written. Code 7 therefore
// proves that the runner goes on reading and discarding after its 1000 bytes are full, instead of
// closing the pipe or leaving the child blocked.
TEST(RunCaptured, KeepsAtMostTheLimitAndStillRunsToTheEnd) {
    // Far more than a pipe holds, so that a child that nobody reads would wait for ever.
    const platform::ProcessResult result =
        platform::RunCaptured(ChildCommand({"bytes", "300000", "exit", "7"}), "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.output, ChildBytes(1000));
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.exitCode, 7u) << "the child ran to its end";
}

// The end of an output that does not fit is kept apart from its start, as far as asked for.
TEST(RunCaptured, KeepsTheEndOfWhatDoesNotFitAsFarAsAsked) {
    struct Case {
        std::size_t written;
        std::size_t limit;
        std::size_t tailLimit;
    } const cases[] = {
        {300000, 1000, 500},  // far more: the last 500 bytes
        {1200, 1000, 500},    // the rest fits the tail: output and tail are the whole
        {1500, 1000, 500},    // exactly
        {1200, 1000, 0},      // no tail asked for
        {800, 1000, 500},     // no cut, no tail
    };
    for (const Case& c : cases) {
        const platform::ProcessResult result = platform::RunCaptured(
            ChildCommand({"bytes", std::to_string(c.written)}), "", c.limit, c.tailLimit);
        ASSERT_TRUE(result.started);
        const std::string all = ChildBytes(c.written);
        // For 1200 bytes with limit 1000, rest is 200 and tail is min(200, 500) = 200, so output
        // and tail together hold everything. For 300000 bytes, rest is 299000 and tail is 500, so
        // the expected tail starts at byte 299500 and the middle is lost.
        const std::size_t rest = c.written > c.limit ? c.written - c.limit : 0;
        const std::size_t tail = std::min(rest, c.tailLimit);
        // The size counts everything the child wrote, including bytes kept in neither output nor
        // tail.
        EXPECT_EQ(result.outputSize, c.written);
        EXPECT_EQ(result.output, all.substr(0, c.limit)) << c.written;
        // With a tail of 0, substr starts exactly at the end, which is allowed and gives an empty
        // string. That covers both the case without a tail limit and the one without a cut.
        EXPECT_EQ(result.tail, all.substr(all.size() - tail)) << c.written;
        // The flag speaks of output alone: it is set for 1200 bytes even when the tail holds the
        // missing 200.
        EXPECT_EQ(result.truncated, rest > 0) << c.written;
    }
}

// The child writes in chunks of 4096 bytes, so 5000 bytes come as 4096 and 904. Filling the buffer
// to its last byte must not count as truncation; only the 5001st byte, which has no room, sets the
// flag.
TEST(RunCaptured, OutputOfExactlyTheLimitIsWhole) {
    const platform::ProcessResult exact =
        platform::RunCaptured(ChildCommand({"bytes", "5000"}), "", 5000);
    ASSERT_TRUE(exact.started);
    EXPECT_EQ(exact.output, ChildBytes(5000));
    EXPECT_FALSE(exact.truncated);

    const platform::ProcessResult over =
        platform::RunCaptured(ChildCommand({"bytes", "5001"}), "", 5000);
    EXPECT_EQ(over.output, ChildBytes(5000));
    EXPECT_TRUE(over.truncated);

    // A limit of 0 keeps nothing, yet the flag still tells that there was output.
    const platform::ProcessResult none =
        platform::RunCaptured(ChildCommand({"bytes", "10"}), "", 0);
    EXPECT_EQ(none.output, "");
    EXPECT_TRUE(none.truncated);
}

// The child reads until end of input, so "stdin 0" means that it met the end at once. If it
// inherited the input of the tests, it could wait for a terminal or swallow data.
TEST(RunCaptured, HasNoStandardInput) {
    const platform::ProcessResult result = platform::RunCaptured(ChildCommand({"stdin"}), "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"stdin 0"});
}

// RunPiped takes no limit. The 300000 bytes have no line end, so what follows them is only the
// line end that the empty "err" action writes to the other stream.
TEST(RunPiped, KeepsAllOutput) {
    const platform::ProcessResult result =
        platform::RunPiped(ChildCommand({"bytes", "300000", "err", "", "exit", "3"}), "");
    ASSERT_TRUE(result.started);
    // At least, not exactly, because a line end may take one byte or two. The check must be an
    // ASSERT: substr(300000) below throws when the output is shorter.
    ASSERT_GE(result.output.size(), 300000u);
    EXPECT_EQ(result.output.substr(0, 300000), ChildBytes(300000));
    EXPECT_EQ(Lines(result.output.substr(300000)), Strings{""}) << "standard error follows";
    EXPECT_FALSE(result.truncated);
    EXPECT_EQ(result.exitCode, 3u);
}

TEST(RunToFile, StandardOutputGoesToTheFileAndNothingElse) {
    platform_test::TestFolder folder;
    const std::string file = folder / "out.txt";
    // The old contents are longer than the new output, so a file that was overwritten without
    // being emptied first would still show a run of "o".
    ASSERT_TRUE(platform::WriteWholeFile(file, std::string(10000, 'o')));
    // The last action checks the standard input of this mode too; its answer goes to standard
    // output and so into the file.
    const platform::ProcessResult result =
        platform::RunToFile(ChildCommand({"out", "kept", "err", "dropped", "stdin"}), "", file);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0u);
    // Nothing is captured in this mode: "kept" went to the file, and "dropped" must not turn up
    // here either.
    EXPECT_EQ(result.output, "");
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(file, written));
    EXPECT_EQ(Lines(written), (Strings{"kept", "stdin 0"})) << "the old contents are gone";
}

// The subfolder "missing" does not exist and is not created for the caller. The failure shows in
// started, before any child has run.
TEST(RunToFile, AFileThatCannotBeCreatedStartsNothing) {
    platform_test::TestFolder folder;
    const platform::ProcessResult result =
        platform::RunToFile(ChildCommand({"out", "x"}), "", folder / R"(missing\out.txt)");
    EXPECT_FALSE(result.started);
}

TEST(Processes, RunInTheFolderGiven) {
    platform_test::TestFolder folder;
    const std::string expected = SpelledWhileCurrent(folder.Path());
    const platform::ProcessResult result =
        platform::RunCaptured(ChildCommand({"cwd"}), folder.Path(), 10000);
    ASSERT_TRUE(result.started);
    // The child prints the path in the system's form; HostPath turns it into the form that
    // CurrentFolder returns, so the two can be compared. If nothing was printed, at(0) throws and
    // the test fails.
    EXPECT_EQ(platform::HostPath(Lines(result.output).at(0)), expected);

    const platform::ProcessResult here = platform::RunCaptured(ChildCommand({"cwd"}), "", 10000);
    ASSERT_TRUE(here.started);
    EXPECT_EQ(platform::HostPath(Lines(here.output).at(0)), platform::CurrentFolder())
        << "no folder: the current one";

    // The output file lies in a second folder, so the place of the file and the folder the child
    // runs in are tested independently.
    platform_test::TestFolder fileFolder;
    const std::string file = fileFolder / "cwd.txt";
    const platform::ProcessResult toFile =
        platform::RunToFile(ChildCommand({"cwd"}), folder.Path(), file);
    ASSERT_TRUE(toFile.started);
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(file, written));
    EXPECT_EQ(platform::HostPath(Lines(written).at(0)), expected);
}

TEST(Processes, ARelativeProgramIsFoundFromTheCurrentFolderNotTheChildsFolder) {
    platform_test::TestFolder folder;
    const std::string saved = platform::CurrentFolder();
    // The relative program exists below the current folder of the tests, while the child is told
    // to run in another one. If the path were resolved after the change to the child's folder, the
    // program would not be found.
    ASSERT_TRUE(platform::SetCurrentFolder(platform_test::TestBinFolder()));
    const std::string command =
        platform::QuoteArgument(std::string(R"(.\platform_child)") + platform_test::kExeSuffix) +
        " out ran";
    const platform::ProcessResult result = platform::RunCaptured(command, folder.Path(), 1000);
    // The folder is put back before the ASSERT, which returns from the test on failure and would
    // leave the later tests in the wrong folder.
    platform::SetCurrentFolder(saved);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"ran"});
}

// A run must fail rather than fall back to the current folder, where a command could act on the
// wrong files.
TEST(Processes, AMissingFolderStartsNothing) {
    platform_test::TestFolder folder;
    EXPECT_FALSE(
        platform::RunCaptured(ChildCommand({"out", "x"}), folder / "missing", 100).started);
}

TEST(Processes, ProgramsThatDoNotExistAreNotStarted) {
    platform_test::TestFolder folder;
    const std::string missing = platform::QuoteArgument(folder / "no such program.exe") + " a";
    const std::string bare = "vexa-no-such-program-anywhere a";
    // The four commands are a quoted full path with blanks, a bare name to be searched for, an
    // empty text and one of blanks only, which names no program at all. Each goes through all
    // three ways of running.
    for (const std::string& command : {missing, bare, std::string(""), std::string("   ")}) {
        EXPECT_FALSE(platform::RunCaptured(command, "", 100).started) << command;
        EXPECT_FALSE(platform::RunPiped(command, "").started) << command;
        EXPECT_FALSE(platform::RunToFile(command, "", folder / "out.txt").started) << command;
    }
    // A file that is no program cannot be started either.
    ASSERT_TRUE(platform::WriteWholeFile(folder / "text.exe", "not a program"));
    EXPECT_FALSE(
        platform::RunCaptured(platform::QuoteArgument(folder / "text.exe"), "", 100).started);
}

// A command line longer than the system takes is refused at once, with that reason, by every
// runner; on Linux one argument longer than the system takes for one is refused by the system
// itself (E2BIG), with the same reason.
TEST(Processes, ACommandLineTooLongSaysSo) {
    platform_test::TestFolder folder;
    std::vector<std::string> commands = {
        ChildCommand({"args", std::string(platform::LongestCommandLine(), 'x')})};
#ifndef _WIN32
    commands.push_back(ChildCommand({"args", std::string(200000, 'x')}));
#endif
    for (const std::string& command : commands) {
        const platform::ProcessResult captured = platform::RunCaptured(command, "", 100);
        EXPECT_FALSE(captured.started) << command.size();
        EXPECT_EQ(captured.why, platform::kCommandLineTooLong) << command.size();
        const platform::ProcessResult piped = platform::RunPiped(command, "");
        EXPECT_FALSE(piped.started);
        EXPECT_EQ(piped.why, platform::kCommandLineTooLong);
        const platform::ProcessResult toFile = platform::RunToFile(command, "", folder / "out.txt");
        EXPECT_FALSE(toFile.started);
        EXPECT_EQ(toFile.why, platform::kCommandLineTooLong);
        platform::ParallelChildren children;
        const platform::Result<int> started = children.Start(command, "");
        EXPECT_FALSE(started);
        EXPECT_EQ(started.Why(), platform::kCommandLineTooLong);
    }
    // A long one that fits still runs, and a program that is missing says why too.
    const std::string fits = ChildCommand({"args", std::string(20000, 'y')});
    EXPECT_TRUE(platform::RunCaptured(fits, "", 100).started);
    EXPECT_EQ(
        platform::RunCaptured(platform::QuoteArgument(folder / "no such program.exe"), "", 100)
            .why.empty(),
        false);
}

TEST(Processes, ArgumentsArriveLiterally) {
    // The list mixes what a shell would act on with what quoting easily damages: an empty
    // argument, double blanks, inner quotes and a final backslash, which could otherwise escape
    // the closing quote. None holds a line end, because the child prints one argument per line.
    const Strings arguments = {
        "x;rm -rf y",  "$(echo hi)",      "`id`",      "a|b>c&&d",          "%PATH%",   "",
        "two  blanks", R"(quote"inside)", R"(trail\)", R"(\\server\share)", "tab\there"};
    // "args" must come first: the child then prints all the rest without taking any of it for an
    // action.
    Strings command = {"args"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const platform::ProcessResult result = platform::RunCaptured(ChildCommand(command), "", 10000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), arguments);
}

TEST(Processes, ChildrenInheritTheEnvironment) {
    // The variable is set in the test process before the child starts, since a child receives its
    // environment at its start. The $(...) in the value must not be expanded on the way.
    platform_test::ScopedEnv variable("VEXA_CHILD_VARIABLE", "a value; with $(things)");
    const platform::ProcessResult result =
        platform::RunCaptured(ChildCommand({"env", "VEXA_CHILD_VARIABLE"}), "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"a value; with $(things)"});
}

TEST(Processes, ABareNameIsSearchedInThePath) {
#ifdef _WIN32
    const char separator = ';';
#else
    const char separator = ':';
#endif
    const std::string path = platform::GetEnv("PATH").value_or("");
    // The folder of the child goes in front, so its program is found before any other of that
    // name, and the former PATH stays searchable behind it.
    platform_test::ScopedEnv searched(
        "PATH", platform::NativePath(platform_test::TestBinFolder()) + separator + path);
    const platform::ProcessResult result =
        platform::RunCaptured(std::string("platform_child") + " out found", "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"found"});
}

// The command omits the suffix, and the file is looked for as "platform_child.exe". The check that
// this file exists comes first, so a missing file is not mistaken for a failed search.
TEST(Processes, AProgramNamedWithoutExeIsFoundWithIt) {
    const std::string program = platform_test::TestBinFolder() + R"(\exe-suffix\platform_child)";
    ASSERT_TRUE(platform::IsFile(program + ".exe"));
    const platform::ProcessResult result =
        platform::RunCaptured(platform::QuoteArgument(program) + " out found", "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"found"});
}

TEST(Processes, SeveralAtOnceKeepTheirOwnOutput) {
    std::vector<std::thread> threads;
    // The vector has its full size before any thread starts, so it never moves its elements, and
    // each thread writes only its own one without a lock.
    std::vector<platform::ProcessResult> results(6);
    for (std::size_t i = 0; i < results.size(); ++i) {
        // i is captured by value because the loop changes it while the threads run. The sleep of
        // 50 ms makes the children overlap, so a pipe shared by mistake would mix their texts.
        threads.emplace_back([&results, i] {
            results[i] = platform::RunCaptured(
                ChildCommand({"sleep", "50", "out", "child " + std::to_string(i)}), "", 1000);
        });
    }
    // The results may be read only after the joins.
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].started);
        EXPECT_EQ(Lines(results[i].output), Strings{"child " + std::to_string(i)});
    }
}

TEST(RunThroughInterpreter, RunsTheCommandText) {
    const platform::ProcessResult echo = platform::RunThroughInterpreter("echo hi", "", 1000);
    ASSERT_TRUE(echo.started);
    EXPECT_EQ(Lines(echo.output), Strings{"hi"});
    EXPECT_EQ(echo.exitCode, 0u);

    // "exit" is a command of the interpreter itself, so this shows that its own exit code is
    // passed on.
    const platform::ProcessResult code = platform::RunThroughInterpreter("exit 4", "", 1000);
    ASSERT_TRUE(code.started);
    EXPECT_EQ(code.exitCode, 4u);
}

TEST(RunThroughInterpreter, RunsInTheFolderGivenAndKeepsTheLimit) {
    platform_test::TestFolder folder;
    // The listing shows this one name only when the interpreter really runs in the folder.
    ASSERT_TRUE(platform::WriteWholeFile(folder / "marker.txt", "x"));
#ifdef _WIN32
    const std::string list = "dir /b";
#else
    const std::string list = "ls";
#endif
    const platform::ProcessResult result =
        platform::RunThroughInterpreter(list, folder.Path(), 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(Lines(result.output), Strings{"marker.txt"});

    // Of the 100000 bytes only "abcdefghij" is kept, so the limit also applies to programs that
    // the interpreter starts.
    const platform::ProcessResult limited = platform::RunThroughInterpreter(
        platform::NativePath(platform_test::ChildPath()) + " bytes 100000", "", 10);
    EXPECT_EQ(limited.output, ChildBytes(10));
    EXPECT_TRUE(limited.truncated);
}

#ifndef _WIN32
TEST(Processes, AChildHoldsOnlyItsThreeStandardDescriptors) {
    // Another child's pipe running at the same time must not reach this one either.
    std::thread other([] { platform::RunCaptured(ChildCommand({"sleep", "200"}), "", 100); });
    const platform::ProcessResult captured =
        platform::RunCaptured(ChildCommand({"sleep", "50", "fds"}), "", 1000);
    platform_test::TestFolder folder;
    // This child starts after the captured one has slept its 50 ms, while the other one is still
    // meant to be in its 200 ms, so a pipe is open in the test process at that moment.
    const platform::ProcessResult toFile =
        platform::RunToFile(ChildCommand({"fds"}), "", folder / "fds.txt");
    // The join stands before the ASSERTs: a failed one returns from the test, and destroying a
    // thread that has not been joined ends the whole program.
    other.join();
    ASSERT_TRUE(captured.started);
    EXPECT_EQ(Lines(captured.output), Strings{"0 1 2"});
    ASSERT_TRUE(toFile.started);
    std::string written;
    ASSERT_TRUE(platform::ReadWholeFile(folder / "fds.txt", written));
    EXPECT_EQ(Lines(written), Strings{"0 1 2"});
}

TEST(Processes, AScriptWithoutInterpreterLineIsNotHandedToAShell) {
    platform_test::TestFolder folder;
    const std::string script = folder / "script";
    ASSERT_TRUE(platform::WriteWholeFile(script, "echo ran > marker\n"));
    // The script gets its execute permission, so a refusal cannot come from a missing one. What
    // remains is a file that the system cannot load, which functions such as execvp would pass to
    // a shell.
    ASSERT_TRUE(platform::RunThroughInterpreter("chmod +x " + platform::NativePath(script), "", 100)
                    .started);
    const platform::ProcessResult result =
        platform::RunCaptured(platform::QuoteArgument(script), folder.Path(), 100);
    EXPECT_FALSE(result.started);
    // A shell would have created the marker in the child's folder, so its absence shows that the
    // script did not run.
    EXPECT_FALSE(platform::PathExists(folder / "marker"));
}

// A signalled child has no exit code of its own, so one is formed as shells do it: SIGABRT is 6,
// which gives 134.
TEST(Processes, AChildEndedByASignalReports128PlusTheSignal) {
    const platform::ProcessResult result = platform::RunCaptured(ChildCommand({"abort"}), "", 1000);
    ASSERT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 128u + 6u);  // SIGABRT
}
#endif

}  // namespace
