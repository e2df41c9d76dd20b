// Started by the console test: installs the platform layer's Ctrl-C handler, presses Ctrl-C in
// its own console twice and prints "interrupts N" with the calls that the handler got. A program
// that went on after Ctrl-C prints the line; one that Ctrl-C ended does not.
#include <windows.h>

#include <atomic>
#include <cstdio>

#include "platform/platform.h"

namespace {

std::atomic<int> interrupts{0};

void CountInterrupt() {
    interrupts.fetch_add(1);
}

// The console delivers its events from a thread of its own.
void WaitForInterrupts(int count) {
    for (int attempt = 0; attempt < 200 && interrupts.load() < count; ++attempt) {
        Sleep(25);
    }
}

}  // namespace

int main() {
    platform::OnInterrupt(CountInterrupt);
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
        // Wine's console without a window takes no control events: press it in a new console.
        FreeConsole();
        if (!AllocConsole() || !GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) {
            std::printf("no console\n");
            return 2;
        }
    }
    WaitForInterrupts(1);
    GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    WaitForInterrupts(2);
    std::printf("interrupts %d\n", interrupts.load());
    std::fflush(stdout);
    return 0;
}
