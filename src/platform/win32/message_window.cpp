// The host window's side of the open-file message: a hidden window that hands every WM_COPYDATA
// it receives to a handler.
#include <limits>
#include <memory>
#include <mutex>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

constexpr char kClassName[] = "VexaMessageWindow";

// The window owns its handler: a heap pointer kept in GWLP_USERDATA from WM_NCCREATE until
// WM_NCDESTROY. Windows calls this on the thread that created the window, so the handler runs
// there too.
LRESULT CALLBACK MessageWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // The create parameter is the pointer CreateMessageWindow passed last to CreateWindowExA.
        // The message still goes on to DefWindowProcA, since creation continues only if the answer
        // is TRUE.
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            SetWindowLongPtrA(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            break;
        }
        // The data is valid only while the message is handled, so a handler must copy whatever it
        // wants to keep.
        case WM_COPYDATA: {
            auto* handler =
                reinterpret_cast<CopyDataHandler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            if (handler == nullptr || copy == nullptr || !*handler) {
                return FALSE;
            }
            (*handler)(copy->dwData, copy->lpData, copy->cbData);
            return TRUE;
        }
        // The last message a window gets. The slot is cleared before the delete, so that it never
        // holds a dangling pointer.
        case WM_NCDESTROY: {
            auto* handler =
                reinterpret_cast<CopyDataHandler*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            delete handler;
            break;
        }
        default:
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterMessageWindowClass() {
    // Registered once, on the first call; the result is kept, so a failure is not tried again.
    static bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = MessageWindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

}  // namespace

WindowHandle CreateMessageWindow(CopyDataHandler handler) {
    if (!RegisterMessageWindowClass()) {
        return nullptr;
    }
    auto owned = std::make_unique<CopyDataHandler>(std::move(handler));
    // A top-level window that is never shown: other programs can find it and send to it, and it
    // can be brought to the front, which a message-only window cannot.
    HWND window = CreateWindowExA(0, kClassName, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), owned.get());
    if (window == nullptr) {
        return nullptr;
    }
    owned.release();  // WM_NCDESTROY deletes it
    return window;
}

// DestroyWindow works only on the thread that created the window, so call this from there.
void DestroyMessageWindow(WindowHandle window) {
    if (window != nullptr && IsWindow(static_cast<HWND>(window))) {
        DestroyWindow(static_cast<HWND>(window));
    }
}

// SendMessageA returns only after the receiver has handled the message, so data need not outlive
// the call, but a slow receiver holds up the sender. The receiver's answer is not passed on.
bool SendCopyData(WindowHandle window, std::uintptr_t tag, const void* data, std::size_t size) {
    HWND target = static_cast<HWND>(window);
    // The size field is a DWORD: 0x100000000 bytes would be cut to 0 by the cast below.
    if (target == nullptr || !IsWindow(target) || size > std::numeric_limits<DWORD>::max()) {
        return false;
    }
    COPYDATASTRUCT copy;
    copy.dwData = tag;
    copy.cbData = static_cast<DWORD>(size);
    copy.lpData = const_cast<void*>(data);
    SendMessageA(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    return true;
}

// Windows may refuse to change the foreground window; the caller is not told.
void BringToFront(WindowHandle window) {
    if (window != nullptr) {
        SetForegroundWindow(static_cast<HWND>(window));
    }
}

}  // namespace platform
