// A pop-up menu from a menu resource, at a point of the screen, whose command is handed back
// rather than sent. Tests answer it through a hook instead of the user, as platform.h's dialog
// hook answers message boxes and file dialogs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "toolkit/win32.h"

namespace toolkit {

struct PopupMenuItem {
    int command;
    std::string text;
    bool enabled;
};

// What the hook is shown: the menu resource and its items; it gives back the command chosen, 0
// for none.
using PopupMenuHook = std::function<int(int menuId, const std::vector<PopupMenuItem>& items)>;
void SetPopupMenuHook(PopupMenuHook hook);

// Shows the first pop-up of the menu resource menuId at screen, owned by owner, with the commands
// in disabled greyed; the command chosen, 0 when the menu was closed without one.
int ChooseFromPopupMenu(HWND owner, int menuId, POINT screen, const std::vector<int>& disabled);

}  // namespace toolkit
