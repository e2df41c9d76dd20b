// Drives the path list editor in real windows, from a thread of its own, as a user would: the
// button bar, the list's keys and mouse, the in-place editor and its browse button.
#pragma once

#include "toolkit/win32.h"

#include <functional>
#include <string>
#include <vector>

namespace ui_test {

// The first visible dialog of thread whose title is title; waits a minute at most, null when
// none came.
HWND WaitForDialog(DWORD thread, const std::string& title);

class PathListRobot {
public:
    explicit PathListRobot(HWND dialog);

    HWND Dialog() const { return dialog_; }
    HWND List() const;
    HWND Bar() const;
    HWND Editor() const;
    HWND BrowseButton() const;
    bool Editing() const;
    std::vector<std::string> Items() const;
    int Selection() const;

    // A button of the bar (0 New, 1 Delete, 2 Move Up, 3 Move Down), pressed and released.
    void ClickBar(int button);
    // Replaces the text of the open editor, as typing does.
    void Type(const std::string& text);
    // A key pressed in window (the list, the editor or its button).
    void Key(HWND window, WPARAM key, bool alt = false);
    void DoubleClick(int item);
    // Presses the mouse on item from, moves it to item to and lets go: with the system's mouse,
    // the dialog on top meanwhile. False when the list was not under the mouse.
    bool Drag(int from, int to);
    void ClickBrowse();
    // Waits until done() holds; false when it did not within ten seconds.
    bool WaitFor(const std::function<bool()>& done) const;
    // The close box; returns once the dialog has gone.
    void Close();
    // Returns once the dialog's thread has handled what was posted to it.
    void Settle() const;

private:
    POINT ItemCentre(int item) const;
    HWND dialog_;
};

}  // namespace ui_test
