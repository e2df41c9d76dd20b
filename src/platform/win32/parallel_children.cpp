// Children side by side on Windows: WaitForMultipleObjects on their process handles tells which
// ended first. It takes at most MAXIMUM_WAIT_OBJECTS handles; with more children the first ones
// are waited for.
#include <algorithm>

#include "platform/platform.h"
#include "platform/win32/child_process.h"

namespace platform {

Result<int> ParallelChildren::Start(const std::string& commandLine, const std::string& folder,
                                    const std::string& outputFile) {
    if (commandLine.size() > LongestCommandLine()) {
        return Error{kCommandLineTooLong};
    }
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
    if (!child) {
        return Error{error == ERROR_FILENAME_EXCED_RANGE ? kCommandLineTooLong
                                                         : win32::SystemMessage(error)};
    }
    running_.push_back(
        Child{nextId_, reinterpret_cast<std::intptr_t>(child->process.Release()), -1});
    return nextId_++;
}

bool ParallelChildren::WaitForAny(int& id, std::uint32_t& exitCode) {
    if (running_.empty()) {
        return false;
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
    const Child ended = running_[index];
    running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(index));
    win32::UniqueHandle process(reinterpret_cast<HANDLE>(ended.process));
    DWORD code = 0;
    if (!GetExitCodeProcess(process.Get(), &code)) {
        code = static_cast<DWORD>(-1);
    }
    exitCode = code;
    id = ended.id;
    return true;
}

unsigned ProcessorCount() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1u;
}

}  // namespace platform
