// The open-file message on Linux: a message window is a token that stands for a handler within
// this process, and sending to it calls the handler at once.
#include <map>
#include <memory>
#include <mutex>

#include "platform/platform.h"

namespace platform {

namespace {

struct Windows {
    std::mutex lock;
    std::map<std::uintptr_t, std::shared_ptr<CopyDataHandler>> handlers;
    std::uintptr_t next = 0x1000;  // tokens are never null, and never reused
};

Windows& AllWindows() {
    static Windows windows;
    return windows;
}

std::uintptr_t TokenOf(WindowHandle window) {
    return reinterpret_cast<std::uintptr_t>(window);
}

}  // namespace

WindowHandle CreateMessageWindow(CopyDataHandler handler) {
    Windows& windows = AllWindows();
    std::lock_guard<std::mutex> guard(windows.lock);
    const std::uintptr_t token = windows.next;
    windows.next += 0x10;
    windows.handlers[token] = std::make_shared<CopyDataHandler>(std::move(handler));
    return reinterpret_cast<WindowHandle>(token);
}

void DestroyMessageWindow(WindowHandle window) {
    Windows& windows = AllWindows();
    std::lock_guard<std::mutex> guard(windows.lock);
    windows.handlers.erase(TokenOf(window));
}

bool SendCopyData(WindowHandle window, std::uintptr_t tag, const void* data, std::size_t size) {
    std::shared_ptr<CopyDataHandler> handler;
    {
        Windows& windows = AllWindows();
        std::lock_guard<std::mutex> guard(windows.lock);
        const auto found = windows.handlers.find(TokenOf(window));
        if (found == windows.handlers.end()) {
            return false;
        }
        handler = found->second;
    }
    // Called without the lock: the handler may create or destroy windows, its own included.
    if (*handler) {
        (*handler)(tag, data, size);
    }
    return true;
}

void BringToFront(WindowHandle) {}

}  // namespace platform
