/*
 * Loads a menu resource, greys the unavailable commands and returns the chosen command. The choice
 * comes from the hook when one is set, otherwise from the menu shown on screen. Both ways use the
 * same prepared menu, so the hook sees the greyed state too.
 */
#include "toolkit/popup_menu.h"

#include "toolkit/module.h"

namespace toolkit {

namespace {

PopupMenuHook& Hook() {
    // A local static is built at first use, so setting a hook does not depend on the order in
    // which globals are initialised.
    static PopupMenuHook hook;
    return hook;
}

std::vector<PopupMenuItem> ItemsOf(HMENU menu) {
    std::vector<PopupMenuItem> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text;
        // TRUE makes i a position rather than a command identifier. An item that cannot be read is
        // left out, and a text longer than 127 characters is cut.
        if (GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
            items.push_back({static_cast<int>(info.wID), text, (info.fState & MFS_DISABLED) == 0});
        }
    }
    return items;
}

}  // namespace

void SetPopupMenuHook(PopupMenuHook hook) {
    // An empty hook brings the menu on screen back.
    Hook() = std::move(hook);
}

int ChooseFromPopupMenu(HWND owner, int menuId, POINT screen, const std::vector<int>& disabled) {
    HMENU resource = LoadMenuA(ResourceModule(), MAKEINTRESOURCEA(menuId));
    if (resource == nullptr) {
        return 0;
    }
    // A menu resource loads as a menu bar, which cannot be tracked itself; its first submenu is
    // the pop-up.
    HMENU popup = GetSubMenu(resource, 0);
    int command = 0;
    if (popup != nullptr) {
        for (int id : disabled) {
            EnableMenuItem(popup, static_cast<UINT>(id), MF_BYCOMMAND | MF_GRAYED);
        }
        // A copy: the hook may put another in place while it runs.
        PopupMenuHook hook = Hook();
        if (hook) {
            command = hook(menuId, ItemsOf(popup));
        } else {
            // TPM_RETURNCMD makes the call return the command's identifier, so the cast turns it
            // into a number and not a success flag.
            command = static_cast<int>(TrackPopupMenu(
                popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x,
                screen.y, 0, owner, nullptr));
        }
    }
    // Destroying the loaded menu also destroys its submenus, so popup needs no call of its own.
    DestroyMenu(resource);
    return command;
}

}  // namespace toolkit
