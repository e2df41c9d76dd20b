/*
 * Finds the module that contains this code and registers the common control classes that the
 * toolkit's windows need.
 */
#include "toolkit/module.h"

namespace toolkit {

HINSTANCE ResourceModule() {
    HMODULE module = nullptr;
    // The function's own address identifies the module, and the unchanged reference count means
    // that the caller has nothing to free.
    GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCSTR>(&ResourceModule), &module);
    return module;
}

void InitCommonControlsOnce() {
    // The initialiser of a local static runs once, even with several threads; a failed
    // registration is not tried again.
    static const bool done = [] {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof controls;
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                         ICC_TREEVIEW_CLASSES | ICC_WIN95_CLASSES;
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)done;
}

}  // namespace toolkit
