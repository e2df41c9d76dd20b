// A window of another class whose messages come to a handler of ours first: comctl32's window
// subclassing (SetWindowSubclass), which keeps a chain of such handlers per window, so that they
// are put on and taken off in any order. The handler returns the message's result and calls Next
// where the window's own handling is to run.
#pragma once

#include <functional>

#include "toolkit/win32.h"

namespace toolkit {

class WindowSubclass {
public:
    using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass() = default;
    ~WindowSubclass() { Detach(); }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

    // The window's messages go to handler first, until Detach, the object's end or the window's;
    // false when the subclass could not be installed. An earlier window is let go first.
    bool Attach(HWND window, Handler handler);
    void Detach();
    // The handling beneath this one: the handlers installed before, then the window's procedure.
    // Only while the handler runs.
    LRESULT Next(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND Window() const { return window_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND window_ = nullptr;
    Handler handler_;
};

}  // namespace toolkit
