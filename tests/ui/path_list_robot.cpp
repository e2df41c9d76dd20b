#include "ui/path_list_robot.h"

#include "ui/sheet_robot.h"

namespace ui_test {

namespace {

// Takes the wanted title into the enumeration and brings the window back; found stays null when
// nothing matched.
struct Search {
    std::string title;
    HWND found = nullptr;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    char name[16] = "";
    // "#32770" is the window class of the system's dialogs. Visibility is tested too, so a dialog
    // still being set up is passed over until a later attempt.
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        std::string(name) == "#32770" && WindowText(window) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForDialog(DWORD thread, const std::string& title) {
    // 1200 attempts 50 ms apart make the minute. The dialog may not exist yet at the first ones.
    for (int attempt = 0; attempt < 1200; ++attempt) {
        Search search{title};
        EnumThreadWindows(thread, FindDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) {
            return search.found;
        }
        Sleep(50);
    }
    return nullptr;
}

PathListRobot::PathListRobot(HWND dialog) : dialog_(dialog) {
    Settle();
}

HWND PathListRobot::List() const {
    return GetDlgItem(dialog_, 1109);
}

HWND PathListRobot::Bar() const {
    return FindWindowExA(dialog_, nullptr, "VexaListButtonBar", nullptr);
}

HWND PathListRobot::Editor() const {
    return FindWindowExA(List(), nullptr, "Edit", nullptr);
}

HWND PathListRobot::BrowseButton() const {
    return FindWindowExA(List(), nullptr, "Button", nullptr);
}

bool PathListRobot::Editing() const {
    // An editor that exists but is hidden doesn't count as editing, and neither does a missing
    // one, as IsWindowVisible is false for null.
    return IsWindowVisible(Editor()) != FALSE;
}

std::vector<std::string> PathListRobot::Items() const {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageA(List(), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // One character more than the length, for the terminating zero that LB_GETTEXT writes;
        // c_str() below drops it again.
        std::string text(static_cast<std::size_t>(SendMessageA(List(), LB_GETTEXTLEN, i, 0)) + 1,
                         '\0');
        SendMessageA(List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.emplace_back(text.c_str());
    }
    return items;
}

int PathListRobot::Selection() const {
    return static_cast<int>(SendMessageA(List(), LB_GETCURSEL, 0, 0));
}

// Clicks the middle of an image, counted from the right edge: in a bar 300 pixels wide, button 2
// is at 300 - 90 + 44 + 11 = 265.
void PathListRobot::ClickBar(int button) {
    RECT client{};
    GetClientRect(Bar(), &client);
    // The images begin 90 pixels from the right edge, 22 pixels each.
    const int x = client.right - 90 + 22 * button + 11;
    const int y = client.bottom / 2;
    PostMessageA(Bar(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageA(Bar(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    Settle();
}

void PathListRobot::Type(const std::string& text) {
    SendMessageA(Editor(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Settle();
}

void PathListRobot::Key(HWND window, WPARAM key, bool alt) {
    const UINT down = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = alt ? WM_SYSKEYUP : WM_KEYUP;
    // Bit 29 marks Alt as held and the low word is the repeat count of 1. The release below adds
    // bits 30 and 31, for a key that was down and is going up.
    const LPARAM context = alt ? (1 | (1 << 29)) : 1;
    PostMessageA(window, down, key, context);
    PostMessageA(window, up, key, context | (3u << 30));
    Settle();
}

POINT PathListRobot::ItemCentre(int item) const {
    RECT rect{};
    SendMessageA(List(), LB_GETITEMRECT, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&rect));
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void PathListRobot::DoubleClick(int item) {
    const POINT at = ItemCentre(item);
    const LPARAM point = MAKELPARAM(at.x, at.y);
    // The system's order for a double click: a full click first, then the double-click message in
    // place of the second press, then its release.
    PostMessageA(List(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageA(List(), WM_LBUTTONUP, 0, point);
    PostMessageA(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageA(List(), WM_LBUTTONUP, 0, point);
    Settle();
}

bool PathListRobot::Drag(int from, int to) {
    POINT start = ItemCentre(from);
    POINT end = ItemCentre(to);
    // The cursor and WindowFromPoint work in screen coordinates, while the item rectangles are in
    // the list's own.
    ClientToScreen(List(), &start);
    ClientToScreen(List(), &end);
    // The windows of other programs on the display must not get the mouse.
    constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(dialog_, HWND_TOPMOST, 0, 0, 0, 0, kKeep);
    Settle();
    // Both ends are tested before the button goes down, so a covered list gives false without a
    // stray click in some other window.
    if (WindowFromPoint(start) != List() || WindowFromPoint(end) != List()) {
        SetWindowPos(dialog_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
        return false;
    }
    SetCursorPos(start.x, start.y);
    INPUT press{};
    press.type = INPUT_MOUSE;
    press.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    SendInput(1, &press, sizeof press);
    Sleep(100);
    // In small steps, as a hand moves the mouse.
    for (int step = 1; step <= 8; ++step) {
        // Only y changes. Multiplying before dividing makes step 8 land exactly on the end: over
        // 40 pixels the steps are 5 each.
        SetCursorPos(start.x, start.y + (end.y - start.y) * step / 8);
        INPUT move{};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof move);
        Sleep(30);
    }
    INPUT release{};
    release.type = INPUT_MOUSE;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &release, sizeof release);
    SetWindowPos(dialog_, HWND_NOTOPMOST, 0, 0, 0, 0, kKeep);
    return true;
}

bool PathListRobot::WaitFor(const std::function<bool()>& done) const {
    // Ten seconds at most: the system's input reaches the dialog on its own time.
    for (int attempt = 0; attempt < 400; ++attempt) {
        Settle();
        if (done()) {
            return true;
        }
        Sleep(25);
    }
    return false;
}

void PathListRobot::ClickBrowse() {
    PostMessageA(BrowseButton(), BM_CLICK, 0, 0);
    Settle();
}

void PathListRobot::Close() {
    PostMessageA(dialog_, WM_CLOSE, 0, 0);
    // Settle can't be used for this, since the window it would ask is going away; the handle is
    // polled for up to a minute instead.
    for (int attempt = 0; attempt < 2400 && IsWindow(dialog_); ++attempt) {
        Sleep(25);
    }
}

void PathListRobot::Settle() const {
    DrainPostedMessages(dialog_);
}

}  // namespace ui_test
