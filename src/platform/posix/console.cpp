// Ctrl-C on Linux: SIGINT calls the handler and the process goes on. The standard streams.
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/platform.h"

namespace platform {

namespace {

std::atomic<void (*)()> interruptHandler{nullptr};

void OnSignal(int) {
    if (void (*handler)() = interruptHandler.load()) {
        handler();
    }
}

}  // namespace

// A null handler gives SIGINT its default action back.
void OnInterrupt(void (*handler)()) {
    interruptHandler.store(handler);
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    action.sa_handler = handler != nullptr ? OnSignal : SIG_DFL;
    ::sigaction(SIGINT, &action, nullptr);
}

bool StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void UseBinaryStandardStreams() {}

}  // namespace platform
