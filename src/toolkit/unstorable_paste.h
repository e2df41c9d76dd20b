// Pastes into edits that the system code page cannot hold whole. An edit created as an ANSI
// window (every control of a dialog made with the A functions, on Windows) takes the clipboard's
// text in the code page, each character the code page lacks as its best fit ("Ð" as "D"), before
// anyone can read it. The guard reads the clipboard's Unicode text itself: it pastes what the code
// page holds and names the rest in a message.
#pragma once

#include <memory>
#include <vector>

#include "toolkit/win32.h"
#include "toolkit/window_subclass.h"

namespace toolkit {

class UnstorablePasteGuard {
public:
    // Guards edit (any other window is left alone) until the guard's end or the window's.
    void Guard(HWND edit);
    // Guards every edit among the children of dialog.
    void GuardEdits(HWND dialog);

private:
    std::vector<std::unique_ptr<WindowSubclass>> edits_;
};

}  // namespace toolkit
