// A child gets its standard handles and nothing else, even while the process holds inheritable
// handles of its own: another thread's pipe reaching a child would keep that pipe open until the
// child ends, and its reader would wait for the wrong process.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>

#include "platform/child_program.h"
#include "platform/platform.h"
#include "platform/test_folder.h"

namespace {

std::string ProbeCommand(const std::vector<HANDLE>& handles) {
    std::string command =
        platform::QuoteArgument(platform_test::TestBinFolder() + "\\win32_handle_probe.exe");
    for (HANDLE handle : handles) {
        command += " " + std::to_string(reinterpret_cast<std::uintptr_t>(handle));
    }
    return command;
}

std::string Report(HANDLE handle, const char* state) {
    return std::to_string(reinterpret_cast<std::uintptr_t>(handle)) + " " + state;
}

class InheritanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
        event_ = CreateEventA(&inheritable, TRUE, FALSE, nullptr);
        ASSERT_TRUE(CreatePipe(&pipeRead_, &pipeWrite_, &inheritable, 0));
        ASSERT_NE(event_, nullptr);
    }
    void TearDown() override {
        CloseHandle(event_);
        CloseHandle(pipeRead_);
        CloseHandle(pipeWrite_);
    }
    std::vector<HANDLE> Stray() const { return {event_, pipeRead_, pipeWrite_}; }

    HANDLE event_ = nullptr;
    HANDLE pipeRead_ = nullptr;
    HANDLE pipeWrite_ = nullptr;
};

// Without the platform layer, a child started with inheritance on does see the handles: the probe
// tells inherited handles from others.
TEST_F(InheritanceTest, ProbeSeesHandlesThatAreInherited) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, &inheritable, 0));
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    std::string command = ProbeCommand({event_});
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = write;
    start.hStdError = write;
    PROCESS_INFORMATION child{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                               nullptr, nullptr, &start, &child));
    CloseHandle(write);
    std::string output;
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(read, buffer, sizeof buffer, &got, nullptr)) {
        output.append(buffer, got);
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hProcess);
    CloseHandle(child.hThread);
    CloseHandle(read);
    EXPECT_EQ(platform_test::Lines(output), std::vector<std::string>{Report(event_, "open")});
}

struct RunMode {
    const char* name;
    std::function<std::string(const std::string& command, const std::string& outputFile)> run;
};

class InheritanceByModeTest : public InheritanceTest,
                              public ::testing::WithParamInterface<RunMode> {};

TEST_P(InheritanceByModeTest, ChildGetsNoOtherHandleOfTheProcess) {
    platform_test::TestFolder folder;
    const std::string output = GetParam().run(ProbeCommand(Stray()), folder / "out.txt");
    std::vector<std::string> expected;
    for (HANDLE handle : Stray()) {
        expected.push_back(Report(handle, "closed"));
    }
    EXPECT_EQ(platform_test::Lines(output), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRunMode, InheritanceByModeTest,
    ::testing::Values(RunMode{"Captured",
                              [](const std::string& command, const std::string&) {
                                  return platform::RunCaptured(command, "", 4096).output;
                              }},
                      RunMode{"Piped",
                              [](const std::string& command, const std::string&) {
                                  return platform::RunPiped(command, "").output;
                              }},
                      RunMode{"ToFile",
                              [](const std::string& command, const std::string& file) {
                                  platform::RunToFile(command, "", file);
                                  std::string contents;
                                  platform::ReadWholeFile(file, contents);
                                  return contents;
                              }},
                      RunMode{"Interpreter",
                              [](const std::string& command, const std::string&) {
                                  return platform::RunThroughInterpreter(command, "", 4096).output;
                              }}),
    [](const ::testing::TestParamInfo<RunMode>& info) { return std::string(info.param.name); });

// The run keeps no handle of the output file, so the file can be removed. Under Wine the console
// host of a windowless child inherits the child's handles and ends a moment after the child, so
// the file may stay open for that moment.
TEST_F(InheritanceTest, RunToFileKeepsNoHandleOfTheOutputFile) {
    platform_test::TestFolder folder;
    const std::string file = folder / "out.txt";
    ASSERT_TRUE(platform::RunToFile(ProbeCommand({}), "", file).started);
    bool removed = false;
    for (int attempt = 0; attempt < 100 && !removed; ++attempt) {
        removed = platform::RemoveFile(file);
        if (!removed) {
            Sleep(50);
        }
    }
    EXPECT_TRUE(removed);
}

}  // namespace
