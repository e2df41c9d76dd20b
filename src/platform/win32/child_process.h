// Starting a child process with exactly the standard handles it is given.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/win32.h"

namespace platform::win32 {

struct ChildStart {
    std::string commandLine;  // passed to the system as it is
    std::string folder;       // empty: the current folder
    HANDLE input = nullptr;   // the child's standard handles
    HANDLE output = nullptr;
    HANDLE error = nullptr;
    DWORD creationFlags = 0;  // console flags: CREATE_NO_WINDOW, CREATE_NEW_CONSOLE
    bool hideWindow = false;  // ask the child to hide its first window
};

// A started child; the handles close with it.
struct Child {
    UniqueHandle process;
    UniqueHandle thread;
};

// Starts the child. It inherits the three standard handles and nothing else the process holds.
std::optional<Child> StartChild(const ChildStart& start, DWORD* error = nullptr);

// The exit code of a child after waiting for its end, without a time limit.
DWORD WaitForExit(const Child& child);

// A handle of the null device for reading or writing, not inheritable.
UniqueHandle OpenNullDevice(DWORD access);

}  // namespace platform::win32
