// Running programs on Windows: with output captured through a pipe, through a pipe in a hidden
// console of their own, into a file, or through the command interpreter.
#include "platform/output_keeper.h"
#include "platform/platform.h"
#include "platform/win32/child_process.h"

namespace platform {

namespace {

struct Pipe {
    win32::UniqueHandle read;
    win32::UniqueHandle write;
};

// An anonymous pipe with the system's default size. Neither end is inheritable: StartChild hands
// the write end to the child alone.
std::optional<Pipe> MakePipe() {
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, nullptr, 0)) {
        return std::nullopt;
    }
    return Pipe{win32::UniqueHandle(read), win32::UniqueHandle(write)};
}

// Reads the pipe until every writer has closed it, keeping what keeper keeps. The rest is read and
// dropped, so the child never blocks on a full pipe.
void Drain(HANDLE read, OutputKeeper& keeper) {
    char buffer[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(read, buffer, sizeof buffer, &got, nullptr)) {
            break;  // ERROR_BROKEN_PIPE: the last writer is gone
        }
        keeper.Take(buffer, got);
    }
    keeper.Finish();
}

// Runs a child with standard output and standard error in one pipe, standard input from the
// null device, and drains the pipe while it runs.
ProcessResult RunIntoPipe(const std::string& commandLine, const std::string& folder,
                          std::size_t limit, std::size_t tailLimit, DWORD creationFlags,
                          bool hideWindow) {
    ProcessResult result;
    if (commandLine.size() > LongestCommandLine()) {
        result.why = kCommandLineTooLong;
        return result;
    }
    auto pipe = MakePipe();
    win32::UniqueHandle input = win32::OpenNullDevice(GENERIC_READ);
    if (!pipe || !input.Valid()) {
        return result;
    }
    win32::ChildStart start;
    start.commandLine = commandLine;
    start.folder = folder;
    start.input = input.Get();
    start.output = pipe->write.Get();
    start.error = pipe->write.Get();
    start.creationFlags = creationFlags;
    start.hideWindow = hideWindow;
    DWORD error = ERROR_SUCCESS;
    auto child = win32::StartChild(start, &error);
    // The parent's copy of the write end goes now, so that the pipe ends when the child's does.
    pipe->write.Reset();
    input.Reset();
    if (!child) {
        result.why =
            error == ERROR_FILENAME_EXCED_RANGE ? kCommandLineTooLong : win32::SystemMessage(error);
        return result;
    }
    result.started = true;
    OutputKeeper keeper(result, limit, tailLimit);
    Drain(pipe->read.Get(), keeper);
    result.exitCode = win32::WaitForExit(*child);
    return result;
}

}  // namespace

std::size_t LongestCommandLine() {
    return 32766;  // CreateProcess: 32767 characters with the final zero
}

ProcessResult RunCaptured(const std::string& commandLine, const std::string& folder,
                          std::size_t limit, std::size_t tailLimit) {
    // A console of its own without a window: no window flashes up in a windowed host, and a
    // Ctrl-C meant for the host does not end the tool.
    return RunIntoPipe(commandLine, folder, limit, tailLimit, CREATE_NO_WINDOW, false);
}

ProcessResult RunThroughInterpreter(const std::string& command, const std::string& folder,
                                    std::size_t limit, std::size_t tailLimit) {
    return RunCaptured("cmd.exe /c " + command, folder, limit, tailLimit);
}

ProcessResult RunPiped(const std::string& commandLine, const std::string& folder) {
    return RunIntoPipe(commandLine, folder, std::string().max_size(), 0, CREATE_NEW_CONSOLE, true);
}

ProcessResult RunToFile(const std::string& commandLine, const std::string& folder,
                        const std::string& outputFile) {
    ProcessResult result;
    if (commandLine.size() > LongestCommandLine()) {
        result.why = kCommandLineTooLong;
        return result;
    }
    if (win32::HasZero(outputFile)) {
        return result;
    }
    win32::UniqueHandle file(CreateFileA(outputFile.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    // Standard input and standard error are the null device: nothing to read, nothing kept.
    win32::UniqueHandle input = win32::OpenNullDevice(GENERIC_READ);
    win32::UniqueHandle error = win32::OpenNullDevice(GENERIC_WRITE);
    if (!file.Valid() || !input.Valid() || !error.Valid()) {
        return result;
    }
    win32::ChildStart start;
    start.commandLine = commandLine;
    start.folder = folder;
    start.input = input.Get();
    start.output = file.Get();
    start.error = error.Get();
    start.creationFlags = CREATE_NO_WINDOW;
    DWORD startError = ERROR_SUCCESS;
    auto child = win32::StartChild(start, &startError);
    if (!child) {
        result.why = startError == ERROR_FILENAME_EXCED_RANGE ? kCommandLineTooLong
                                                              : win32::SystemMessage(startError);
        return result;
    }
    result.started = true;
    result.exitCode = win32::WaitForExit(*child);
    return result;
}

std::uint32_t CurrentProcessId() {
    return GetCurrentProcessId();
}

ProcessResult RunInTerminal(const std::string&, const std::string&) {
    ProcessResult result;
    result.why = "Windows has no pseudo-terminals";
    return result;
}

}  // namespace platform
