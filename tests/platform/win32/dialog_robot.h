// Answers a real dialog of the test's thread the way a user would, from a thread of its own.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

namespace platform_test {

class DialogRobot {
public:
    // Waits until the calling thread shows a dialog, then calls act with its window.
    explicit DialogRobot(std::function<void(HWND dialog)> act);
    ~DialogRobot();
    DialogRobot(const DialogRobot&) = delete;
    DialogRobot& operator=(const DialogRobot&) = delete;

    // Whether a dialog was found and acted on; waits for the robot to finish.
    bool Acted();

private:
    DWORD thread_;
    std::function<void(HWND)> act_;
    std::atomic<bool> acted_{false};
    std::thread robot_;
};

// The text of a window or of a dialog's control.
std::string TextOf(HWND window);

// Presses a dialog button as a click would.
void Press(HWND dialog, int button);

}  // namespace platform_test
