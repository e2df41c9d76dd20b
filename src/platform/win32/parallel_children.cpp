// Children side by side on Windows: each writes into a temporary file of its own, and
// WaitForMultipleObjects on their process handles tells which ended first. It takes at most
// MAXIMUM_WAIT_OBJECTS handles; with more children the first ones are waited for.
#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/platform.h"
#include "platform/temporary_name.h"
#include "platform/win32/child_process.h"

namespace platform {

namespace {

// Removes a child's output file. The system may still be closing the ended child's copy of it
// for a moment (Wine does so after the child is reported ended), so a failure is tried again
// for a while.
void RemoveOutputFile(const std::string& path) {
    for (int attempt = 0; attempt < 100 && !RemoveFile(path) && PathExists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

Result<int> ParallelChildren::Start(const std::string& commandLine, const std::string& folder) {
    if (commandLine.size() > LongestCommandLine()) {
        return Error{kCommandLineTooLong};
    }
    const std::string outputFile =
        TempFolder() + "\\" + TemporaryName("vexa-tool-output", CurrentProcessId());
    if (win32::HasZero(outputFile)) {
        return Error{win32::SystemMessage(ERROR_INVALID_NAME)};
    }
    // Shared for deletion too: the reader removes the file when the child has ended, even while
    // the system still closes the child's copy of the handle.
    win32::UniqueHandle output(CreateFileA(outputFile.c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!output.Valid()) {
        return Error{"cannot open " + outputFile + ": " + win32::SystemMessage(GetLastError())};
    }
    win32::UniqueHandle input = win32::OpenNullDevice(GENERIC_READ);
    if (!input.Valid()) {
        return Error{"cannot open NUL: " + win32::SystemMessage(GetLastError())};
    }
    win32::ChildStart start;
    start.commandLine = commandLine;
    start.folder = folder;
    start.input = input.Get();
    start.output = output.Get();
    start.error = output.Get();
    start.creationFlags = CREATE_NO_WINDOW;
    DWORD error = ERROR_SUCCESS;
    auto child = win32::StartChild(start, &error);
    output.Reset();
    if (!child) {
        RemoveOutputFile(outputFile);
        return Error{error == ERROR_FILENAME_EXCED_RANGE ? kCommandLineTooLong
                                                         : win32::SystemMessage(error)};
    }
    Child started;
    started.id = nextId_;
    started.process = reinterpret_cast<std::intptr_t>(child->process.Release());
    started.file = outputFile;
    running_.push_back(std::move(started));
    return nextId_++;
}

std::optional<ParallelChildren::Ended> ParallelChildren::WaitForAny() {
    if (running_.empty()) {
        return std::nullopt;
    }
    std::vector<HANDLE> handles;
    const std::size_t count = std::min<std::size_t>(running_.size(), MAXIMUM_WAIT_OBJECTS);
    for (std::size_t i = 0; i < count; ++i) {
        handles.push_back(reinterpret_cast<HANDLE>(running_[i].process));
    }
    const DWORD result =
        WaitForMultipleObjects(static_cast<DWORD>(count), handles.data(), FALSE, INFINITE);
    std::size_t index = 0;
    if (result >= WAIT_OBJECT_0 && result < WAIT_OBJECT_0 + count) {
        index = result - WAIT_OBJECT_0;
    } else {
        WaitForSingleObject(handles[0], INFINITE);
    }
    Child child = std::move(running_[index]);
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    win32::UniqueHandle process(reinterpret_cast<HANDLE>(child.process));
    DWORD code = 0;
    if (!GetExitCodeProcess(process.Get(), &code)) {
        code = static_cast<DWORD>(-1);
    }
    Ended ended{child.id, code, {}};
    if (!ReadWholeFile(child.file, ended.output)) {
        ended.output.clear();
    }
    RemoveOutputFile(child.file);
    return ended;
}

unsigned ProcessorCount() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1u;
}

}  // namespace platform
