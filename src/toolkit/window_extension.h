// What a dialog's window does beyond moving values and passing notifications on: painting an
// owner-drawn list, the drag-list protocol, in-place controls, child dialogs inside a frame. Such
// window parts belong to the dialog's template: src/ui registers a factory per template id, and
// every page, dialog or child dialog made from that template gets one.
#pragma once

#include <functional>
#include <memory>

#include "settings/dialog_logic.h"
#include "toolkit/win32.h"

namespace toolkit {

class WindowExtension {
public:
    virtual ~WindowExtension() = default;
    // The dialog's window and controls exist; the logic's OnInitDialog has run.
    virtual void OnCreated(HWND dialog) { (void)dialog; }
    // A message of the dialog's window before the toolkit handles it; true when handled, with
    // result as the dialog procedure's result (DWLP_MSGRESULT is the extension's to set).
    virtual bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                           INT_PTR& result) {
        (void)dialog, (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }
    // The window is about to go.
    virtual void OnDestroying(HWND dialog) { (void)dialog; }
};

using WindowExtensionFactory = std::function<std::unique_ptr<WindowExtension>(DialogLogic& logic)>;

// The factory for dialogs of a template; a later registration replaces an earlier one.
void RegisterWindowExtension(int templateId, WindowExtensionFactory factory);
// A new extension for a dialog of the template, null when none is registered.
std::unique_ptr<WindowExtension> MakeWindowExtension(int templateId, DialogLogic& logic);

}  // namespace toolkit
