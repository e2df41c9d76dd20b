// A program in the background on Windows: its process handle tells whether it still runs, and
// TerminateProcess ends it.
#include "platform/platform.h"
#include "platform/win32/child_process.h"

namespace platform {

bool BackgroundProcess::Start(const std::string& commandLine, const std::string& folder,
                              const std::string& outputFile) {
    if (process_ != 0 || win32::HasZero(outputFile)) {
        return false;
    }
    win32::UniqueHandle output(CreateFileA(outputFile.c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    win32::UniqueHandle input = win32::OpenNullDevice(GENERIC_READ);
    if (!output.Valid() || !input.Valid()) {
        return false;
    }
    win32::ChildStart start;
    start.commandLine = commandLine;
    start.folder = folder;
    start.input = input.Get();
    start.output = output.Get();
    start.error = output.Get();
    start.creationFlags = CREATE_NO_WINDOW;
    auto child = win32::StartChild(start);
    if (!child) {
        return false;
    }
    processId_ = GetProcessId(child->process.Get());
    process_ = reinterpret_cast<std::intptr_t>(child->process.Release());
    exitCode_.reset();
    return true;
}

bool BackgroundProcess::Running() {
    if (process_ == 0) {
        return false;
    }
    HANDLE process = reinterpret_cast<HANDLE>(process_);
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
        return true;
    }
    DWORD code = 0;
    exitCode_ = GetExitCodeProcess(process, &code) ? code : static_cast<DWORD>(-1);
    CloseHandle(process);
    process_ = 0;
    return false;
}

std::optional<std::uint32_t> BackgroundProcess::Stop() {
    if (Running()) {
        HANDLE process = reinterpret_cast<HANDLE>(process_);
        TerminateProcess(process, 1);
        WaitForSingleObject(process, INFINITE);
        DWORD code = 0;
        exitCode_ = GetExitCodeProcess(process, &code) ? code : static_cast<DWORD>(-1);
        CloseHandle(process);
        process_ = 0;
    }
    return exitCode_;
}

}  // namespace platform
