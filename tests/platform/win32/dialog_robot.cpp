/*
 * Runs a second thread that polls the constructing thread's windows until a visible dialog turns
 * up, then passes it once to the given function. The second thread is needed because a modal
 * dialog holds the thread that shows it until it is answered. Create the robot before the call
 * that opens the dialog, and read what the function stored only after Acted, which joins the
 * thread.
 */
#include "platform/win32/dialog_robot.h"

#include <string>

namespace platform_test {

namespace {

struct Search {
    HWND found = nullptr;
};

// Returning FALSE ends the enumeration at the first match. "#32770" is the window class of the
// system's dialogs; a longer class name is cut to fit the buffer and can't match.
BOOL CALLBACK FindDialog(HWND window, LPARAM search) {
    char name[16];
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        std::string(name) == "#32770") {
        reinterpret_cast<Search*>(search)->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

DialogRobot::DialogRobot(std::function<void(HWND dialog)> act)
    : thread_(GetCurrentThreadId()), act_(std::move(act)) {
    robot_ = std::thread([this] {
        // The dialog has a minute to appear; Wine's first window on a fresh display is slow.
        for (int attempt = 0; attempt < 1200; ++attempt) {
            Search search;
            EnumThreadWindows(thread_, FindDialog, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) {
                // Let the dialog finish its own start before the answer comes.
                Sleep(300);
                act_(search.found);
                acted_ = true;
                return;
            }
            Sleep(50);
        }
    });
}

DialogRobot::~DialogRobot() {
    if (robot_.joinable()) {
        robot_.join();
    }
}

bool DialogRobot::Acted() {
    if (robot_.joinable()) {
        robot_.join();
    }
    return acted_;
}

std::string TextOf(HWND window) {
    // One character more than the text, for the zero that GetWindowTextA writes; the resize then
    // drops it.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Press(HWND dialog, int button) {
    // Posted rather than sent, so the robot's thread doesn't wait for the dialog to handle the
    // press.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

}  // namespace platform_test
