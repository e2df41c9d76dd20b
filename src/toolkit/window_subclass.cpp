#include "toolkit/window_subclass.h"

namespace toolkit {

bool WindowSubclass::Attach(HWND window, Handler handler) {
    Detach();
    handler_ = std::move(handler);
    // The object's address tells its subclass apart from others on the same window.
    if (window == nullptr || !SetWindowSubclass(window, Procedure, reinterpret_cast<UINT_PTR>(this),
                                                reinterpret_cast<DWORD_PTR>(this))) {
        handler_ = nullptr;
        return false;
    }
    window_ = window;
    return true;
}

void WindowSubclass::Detach() {
    if (window_ != nullptr) {
        RemoveWindowSubclass(window_, Procedure, reinterpret_cast<UINT_PTR>(this));
        window_ = nullptr;
    }
    // The handler stays: Detach may be called while it runs.
}

LRESULT WindowSubclass::Next(UINT message, WPARAM wParam, LPARAM lParam) const {
    return DefSubclassProc(window_, message, wParam, lParam);
}

LRESULT CALLBACK WindowSubclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR, DWORD_PTR self) {
    auto* subclass = reinterpret_cast<WindowSubclass*>(self);
    if (message == WM_NCDESTROY) {
        // The window's last message: the subclass goes with it.
        subclass->Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    return subclass->handler_ ? subclass->handler_(message, wParam, lParam)
                              : DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace toolkit
