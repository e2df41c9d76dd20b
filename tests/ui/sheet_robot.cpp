#include "ui/sheet_robot.h"

#include <algorithm>

#include <cctype>
#include <cstring>

namespace ui_test {

namespace {

// Travels through the enumeration's LPARAM: the wanted title goes in and the window found comes
// out.
struct Search {
    std::string titleStart;  // empty: any title
    HWND found = nullptr;
};

// A visible dialog window that holds a tab control: a property sheet.
BOOL CALLBACK FindSheet(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    char name[16] = "";
    // The title is tested last because WindowText sends messages to the window and waits for its
    // thread. #32770 is the system's class for dialogs; a longer class name cut to fit the buffer
    // cannot equal it. The tab control must be a direct child.
    if (IsWindowVisible(window) && GetClassNameA(window, name, sizeof name) > 0 &&
        std::string(name) == "#32770" && FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr) &&
        WindowText(window).starts_with(search->titleStart)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::string WindowText(HWND window) {
    // The messages, not GetWindowText, which gives only the caption of another process's control.
    const auto length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
    // The extra byte takes the terminating null, which the result of WM_GETTEXT does not count.
    // For "ABC" the length is 3, the buffer 4 bytes, and the text is cut back to 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void DrainPostedMessages(HWND dialog) {
    if (!IsWindow(dialog)) {
        return;
    }
    const LRESULT before = SendMessageA(dialog, DM_GETDEFID, 0, 0);
    const WPARAM marker = LOWORD(before) == 0x7F01 ? 0x7F02 : 0x7F01;
    PostMessageA(dialog, DM_SETDEFID, marker, 0);
    // A minute at most, for a display that is slow to start.
    for (int attempt = 0; attempt < 2400 && IsWindow(dialog); ++attempt) {
        if (LOWORD(SendMessageA(dialog, DM_GETDEFID, 0, 0)) == marker) {
            break;
        }
        Sleep(25);
    }
    if (IsWindow(dialog)) {
        SendMessageA(dialog, DM_SETDEFID, HIWORD(before) == DC_HASDEFID ? LOWORD(before) : IDOK, 0);
    }
}

// The thread id is taken here, so the robot must be built on the thread that will show the sheet.
SheetRobot::SheetRobot(std::function<void(SheetRobot&)> script)
    : thread_(GetCurrentThreadId()), script_(std::move(script)) {
    Start();
}

// thread_ stays 0, which makes Start look through the top-level windows of the whole desktop.
SheetRobot::SheetRobot(std::string titleStart, std::function<void(SheetRobot&)> script)
    : titleStart_(std::move(titleStart)), script_(std::move(script)) {
    Start();
}

void SheetRobot::Start() {
    robot_ = std::thread([this] {
        // A minute for the sheet to appear: Wine's first window on a fresh display is slow.
        for (int attempt = 0; attempt < 1200 && sheet_ == nullptr; ++attempt) {
            Search search{titleStart_};
            if (thread_ != 0) {
                EnumThreadWindows(thread_, FindSheet, reinterpret_cast<LPARAM>(&search));
            } else {
                EnumWindows(FindSheet, reinterpret_cast<LPARAM>(&search));
            }
            sheet_ = search.found;
            if (sheet_ == nullptr) {
                Sleep(50);
            }
        }
        // Without a sheet the script is skipped and acted_ stays false, which is how the test
        // learns of it.
        if (sheet_ == nullptr) {
            return;
        }
        Settle();
        script_(*this);
        acted_ = true;
    });
}

// Destroying a std::thread that is still joinable ends the program. The join also keeps the script
// from outliving the locals it captured, provided they are declared before the robot.
SheetRobot::~SheetRobot() {
    if (robot_.joinable()) {
        robot_.join();
    }
}

// The join makes the values stored by the script readable on the test's thread. Called before the
// sheet is shown, it would wait for a window that this same thread has yet to open. Later calls
// find nothing to join and just return the result.
bool SheetRobot::Acted() {
    if (robot_.joinable()) {
        robot_.join();
    }
    return acted_;
}

// Asked anew each time, because the current page changes with the tab.
HWND SheetRobot::Page() const {
    return reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETCURRENTPAGEHWND, 0, 0));
}

HWND SheetRobot::Control(int id) const {
    return GetDlgItem(Page(), id);
}

namespace {

struct ClassSearch {
    const char* className;
    HWND found;
};

// Returning FALSE ends the enumeration, so the first match is kept. The comparison ignores case,
// as window class names do.
BOOL CALLBACK MatchClass(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ClassSearch*>(data);
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, search->className) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND SheetRobot::Descendant(const char* className) const {
    ClassSearch search{className, nullptr};
    EnumChildWindows(Page(), MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::string> SheetRobot::TabTexts() const {
    std::vector<std::string> texts;
    HWND tab = reinterpret_cast<HWND>(SendMessageA(sheet_, PSM_GETTABCONTROL, 0, 0));
    const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The control writes through these pointers directly, so the sheet has to be in this
        // process. A text over 127 bytes is cut.
        char text[128] = "";
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

std::string SheetRobot::Title() const {
    return WindowText(sheet_);
}

void SheetRobot::SelectTab(int index) {
    SendMessageA(sheet_, PSM_SETCURSEL, static_cast<WPARAM>(index), 0);
    Settle();
}

bool SheetRobot::ShowTab(const std::string& text) {
    const std::vector<std::string> tabs = TabTexts();
    const auto found = std::find(tabs.begin(), tabs.end(), text);
    if (found == tabs.end()) {
        return false;
    }
    SelectTab(static_cast<int>(found - tabs.begin()));
    return true;
}

void SheetRobot::Click(int id) {
    // The message is sent, so the call returns only when the click has been handled. A button that
    // opens a modal dialog would hold the robot here.
    SendMessageA(Control(id), BM_CLICK, 0, 0);
    Settle();
}

void SheetRobot::Type(int id, const std::string& text) {
    SendMessageA(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Settle();
}

void SheetRobot::Paste(int id, const std::wstring& text) {
    PasteInto(Control(id), text);
    Settle();
}

void PasteInto(HWND control, const std::wstring& text) {
    if (OpenClipboard(control)) {
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            std::memcpy(GlobalLock(memory), text.c_str(), bytes);
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
        }
        CloseClipboard();
    }
    SendMessageA(control, EM_SETSEL, 0, -1);
    SendMessageA(control, WM_PASTE, 0, 0);
}

void SheetRobot::PressKey(int id, WPARAM key) {
    HWND control = Control(id);
    // Posted so that the keys pass through the sheet's message loop, where dialog keys such as
    // Return and Escape are handled. Bits 30 and 31 mark the second message as the release of a
    // key that was down.
    PostMessageA(control, WM_KEYDOWN, key, 1);
    PostMessageA(control, WM_KEYUP, key, 1 | (3u << 30));
    Settle();
}

void SheetRobot::PressAlt(char letter) {
    HWND target = Focused();
    if (target == nullptr) {
        target = sheet_;
    }
    const auto key = static_cast<WPARAM>(std::toupper(static_cast<unsigned char>(letter)));
    // The repeat count, the key's scan code and the bit that says Alt is held; a key let go
    // sets the top two bits.
    auto with = [](WPARAM virtualKey, LPARAM bits) {
        return 1 | static_cast<LPARAM>(MapVirtualKeyA(static_cast<UINT>(virtualKey), 0) << 16) |
               bits;
    };
    constexpr LPARAM kAlt = 1 << 29;
    constexpr LPARAM kReleased = static_cast<LPARAM>(3u << 30);
    PostMessageA(target, WM_SYSKEYDOWN, VK_MENU, with(VK_MENU, kAlt));
    PostMessageA(target, WM_SYSKEYDOWN, key, with(key, kAlt));
    PostMessageA(target, WM_SYSKEYUP, key, with(key, kAlt | kReleased));
    PostMessageA(target, WM_KEYUP, VK_MENU, with(VK_MENU, kReleased));
    Settle();
}

void SheetRobot::Focus(int id) {
    PostMessageA(sheet_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
    Settle();
}

void SheetRobot::TypeAndTabAway(int id, const std::string& text) {
    TypeAndTabAway(Control(id), text);
}

void SheetRobot::TypeAndTabAway(HWND edit, const std::string& text) {
    PostMessageA(sheet_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    Settle();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Settle();
    PostMessageA(edit, WM_KEYDOWN, VK_TAB, 1);
    PostMessageA(edit, WM_KEYUP, VK_TAB, 1 | (3u << 30));
    Settle();
}

HWND SheetRobot::Focused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(sheet_, nullptr), &info) ? info.hwndFocus
                                                                              : nullptr;
}

bool SheetRobot::AllSelected(int id) const {
    return AllSelected(Control(id));
}

bool SheetRobot::AllSelected(HWND control) {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    // The end in the control's own count: characters (double-byte ones count once) or bytes.
    // GetWindowTextLength may count more than there are; the text itself is counted.
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    const int characters = GetWindowTextW(control, wide.data(), static_cast<int>(wide.size()));
    std::string narrow(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
    const int bytes = GetWindowTextA(control, narrow.data(), static_cast<int>(narrow.size()));
    return start == 0 &&
           (end == static_cast<DWORD>(characters) || end == static_cast<DWORD>(bytes));
}

void SheetRobot::ChooseTreeItem(HWND tree, const std::vector<int>& path) {
    // Item handles are plain values, so this works on another process's tree as well.
    LPARAM item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    // For the path {1, 0} this takes the first top item, steps once to the second, then goes to
    // its first child and steps no further. A position that does not exist leaves item at 0 and
    // nothing is selected; an empty path selects the first top item.
    for (std::size_t level = 0; level < path.size() && item != 0; ++level) {
        if (level > 0) {
            item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        }
        for (int i = 0; i < path[level] && item != 0; ++i) {
            item = SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, item);
        }
    }
    if (item != 0) {
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, item);
    }
    Settle();
}

void SheetRobot::PressSheetButton(int id) {
    // Posted, so the robot is not held inside a handler that closes the sheet.
    PostMessageA(sheet_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(sheet_, id)));
    Settle();
}

void SheetRobot::Settle() const {
    // A sent message is handled before anything posted, so a round trip alone proves nothing: a
    // marker posted after the test's messages is waited for, once more for what their handling
    // posted in turn, with time between for what a timer or another process does.
    DrainPostedMessages(sheet_);
    for (int i = 0; i < 3; ++i) {
        Sleep(100);
        if (IsWindow(sheet_)) {
            SendMessageA(sheet_, WM_NULL, 0, 0);
        }
    }
    DrainPostedMessages(sheet_);
}

bool SheetRobot::SheetOpen() const {
    return IsWindow(sheet_) != FALSE;
}

}  // namespace ui_test
