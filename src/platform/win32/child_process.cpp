// Starting child processes so that they inherit only the handles meant for them.
//
// A handle that is inheritable while CreateProcess runs goes to that child, even when another
// thread made it inheritable for a child of its own. A child that holds a copy of another
// child's pipe keeps that pipe open, and the reader of the pipe waits for the wrong process. So
// the standard handles are made inheritable only under a lock, only for the one CreateProcess
// call, and the child gets an explicit list of the handles it may inherit where the system
// supports one.
#include "platform/win32/child_process.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform::win32 {

namespace {

std::mutex& InheritanceLock() {
    static std::mutex lock;
    return lock;
}

// Marks the handles inheritable while it lives.
class InheritableWhileStarting {
public:
    explicit InheritableWhileStarting(const std::vector<HANDLE>& handles) : handles_(handles) {
        for (HANDLE handle : handles_) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
    ~InheritableWhileStarting() {
        for (HANDLE handle : handles_) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
        }
    }
    InheritableWhileStarting(const InheritableWhileStarting&) = delete;
    InheritableWhileStarting& operator=(const InheritableWhileStarting&) = delete;

private:
    const std::vector<HANDLE>& handles_;
};

// The attribute list that names the handles a child may inherit. Empty when the system has none.
class HandleList {
public:
    explicit HandleList(std::vector<HANDLE>& handles) {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        if (size == 0) {
            return;
        }
        storage_ = std::make_unique<unsigned char[]>(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.get());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) {
            storage_.reset();
            return;
        }
        list_ = list;
        if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles.data(),
                                       handles.size() * sizeof(HANDLE), nullptr, nullptr)) {
            DeleteProcThreadAttributeList(list_);
            list_ = nullptr;
        }
    }
    ~HandleList() {
        if (list_ != nullptr) {
            DeleteProcThreadAttributeList(list_);
        }
    }
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST Get() const { return list_; }

private:
    std::unique_ptr<unsigned char[]> storage_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// The distinct valid handles among the three standard ones.
std::vector<HANDLE> DistinctHandles(const ChildStart& start) {
    std::vector<HANDLE> handles;
    for (HANDLE handle : {start.input, start.output, start.error}) {
        if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
            continue;
        }
        bool seen = false;
        for (HANDLE other : handles) {
            seen = seen || other == handle;
        }
        if (!seen) {
            handles.push_back(handle);
        }
    }
    return handles;
}

}  // namespace

std::optional<Child> StartChild(const ChildStart& start, DWORD* error) {
    if (HasZero(start.commandLine) || HasZero(start.folder)) {
        if (error != nullptr) {
            *error = ERROR_INVALID_NAME;
        }
        return std::nullopt;
    }
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    std::vector<char> commandLine(start.commandLine.begin(), start.commandLine.end());
    commandLine.push_back('\0');
    const char* folder = start.folder.empty() ? nullptr : start.folder.c_str();

    STARTUPINFOEXA info{};
    info.StartupInfo.cb = sizeof info.StartupInfo;
    info.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    info.StartupInfo.hStdInput = start.input;
    info.StartupInfo.hStdOutput = start.output;
    info.StartupInfo.hStdError = start.error;
    if (start.hideWindow) {
        info.StartupInfo.dwFlags |= STARTF_USESHOWWINDOW;
        info.StartupInfo.wShowWindow = SW_HIDE;
    }

    std::vector<HANDLE> handles = DistinctHandles(start);
    PROCESS_INFORMATION started{};
    BOOL ok = FALSE;
    DWORD failure = ERROR_SUCCESS;
    {
        std::lock_guard<std::mutex> guard(InheritanceLock());
        InheritableWhileStarting inheritable(handles);
        HandleList list(handles);
        DWORD flags = start.creationFlags;
        if (list.Get() != nullptr && !handles.empty()) {
            info.StartupInfo.cb = sizeof info;
            info.lpAttributeList = list.Get();
            flags |= EXTENDED_STARTUPINFO_PRESENT;
        }
        ok = CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, !handles.empty(), flags,
                            nullptr, folder, &info.StartupInfo, &started);
        failure = ok ? ERROR_SUCCESS : GetLastError();  // before the handles are put back
    }
    if (!ok) {
        if (error != nullptr) {
            *error = failure;
        }
        return std::nullopt;
    }
    Child child;
    child.process.Reset(started.hProcess);
    child.thread.Reset(started.hThread);
    return child;
}

DWORD WaitForExit(const Child& child) {
    WaitForSingleObject(child.process.Get(), INFINITE);
    DWORD code = 0;
    if (!GetExitCodeProcess(child.process.Get(), &code)) {
        code = static_cast<DWORD>(-1);
    }
    return code;
}

UniqueHandle OpenNullDevice(DWORD access) {
    return UniqueHandle(CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace platform::win32
