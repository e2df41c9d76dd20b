// Plays the user of a settings sheet that the test's own thread shows modally: a thread of its own
// waits for the sheet's window and then acts on it through its messages, as clicks and keys
// would.
#pragma once

#include "toolkit/win32.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace ui_test {

class SheetRobot {
public:
    // Waits until the calling thread shows a property sheet, then runs script with it.
    explicit SheetRobot(std::function<void(SheetRobot& robot)> script);
    // The same for a sheet of any process whose title begins with titleStart.
    SheetRobot(std::string titleStart, std::function<void(SheetRobot& robot)> script);
    ~SheetRobot();
    SheetRobot(const SheetRobot&) = delete;
    SheetRobot& operator=(const SheetRobot&) = delete;

    // Whether the sheet appeared and the script ran; waits for the robot to finish.
    bool Acted();

    HWND Sheet() const { return sheet_; }
    // The page shown, and one of its controls.
    HWND Page() const;
    HWND Control(int id) const;
    // The first window of the class among the descendants of the page shown (the catalogue's
    // windows are not the page's controls).
    HWND Descendant(const char* className) const;
    std::vector<std::string> TabTexts() const;
    std::string Title() const;

    void SelectTab(int index);
    // Selects the tab with the text; false when the sheet has none.
    bool ShowTab(const std::string& text);
    void Click(int id);  // a control of the page shown
    void Type(int id, const std::string& text);
    // Puts text on the clipboard as Unicode and pastes it into an edit of the page shown, over
    // its whole text.
    void Paste(int id, const std::wstring& text);
    void PressKey(int id, WPARAM key);  // a key pressed in a control of the page shown
    // Alt and a letter or digit, as the keyboard gives them to the control that has the focus:
    // the sheet's own loop makes the WM_SYSCHAR of the letter's key and acts on the mnemonic.
    void PressAlt(char letter);
    // Gives a control of the page shown the focus, as a click into it would.
    void Focus(int id);
    // Focus, Type, then the Tab key: the edit loses the focus to the next control.
    void TypeAndTabAway(int id, const std::string& text);
    // The same for an edit found otherwise (a panel's, which is no control of the page itself).
    void TypeAndTabAway(HWND edit, const std::string& text);
    // The control of the sheet's thread that has the focus (null: none).
    HWND Focused() const;
    // Whether the edit's whole text is selected.
    bool AllSelected(int id) const;
    static bool AllSelected(HWND edit);
    // Selects the item of a tree view found by its position: path[0] among the top items, then
    // path[1] among that one's children, and so on.
    void ChooseTreeItem(HWND tree, const std::vector<int>& path);
    void PressSheetButton(int id);  // IDOK, IDCANCEL, the Apply button, 1047
    // Gives the sheet's thread time to handle what was sent or posted.
    void Settle() const;
    // Whether the sheet's window is still there.
    bool SheetOpen() const;

    static constexpr int kApplyButton = 0x3021;

private:
    void Start();

    DWORD thread_ = 0;
    std::string titleStart_;
    std::function<void(SheetRobot&)> script_;
    std::atomic<bool> acted_{false};
    HWND sheet_ = nullptr;
    std::thread robot_;
};

std::string WindowText(HWND window);

// Puts text on the clipboard as Unicode and pastes it into an edit over its whole text.
void PasteInto(HWND edit, const std::wstring& text);

// Returns once the dialog's thread has handled every message posted to it before the call: a
// marker posted after them (a default button id) is waited for, and the old id put back.
void DrainPostedMessages(HWND dialog);

}  // namespace ui_test
