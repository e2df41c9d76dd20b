// Ctrl-C in the console, and the standard streams.
#include <fcntl.h>
#include <io.h>

#include <atomic>
#include <cstdio>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

std::atomic<void (*)()> g_interruptHandler{nullptr};

// Runs in a thread of its own that the system starts for the event.
BOOL WINAPI ConsoleEvent(DWORD event) {
    if (event != CTRL_C_EVENT) {
        return FALSE;
    }
    auto handler = g_interruptHandler.load();
    if (handler == nullptr) {
        return FALSE;  // no handler: the default action ends the process
    }
    handler();
    return TRUE;
}

}  // namespace

void OnInterrupt(void (*handler)()) {
    g_interruptHandler.store(handler);
    static const bool installed = SetConsoleCtrlHandler(ConsoleEvent, TRUE) != 0;
    (void)installed;
}

bool StandardOutputIsTerminal() {
    // A console answers GetConsoleMode; a pipe, a file or a terminal emulator's pipe does not.
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
}

void UseBinaryStandardStreams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
