// What a dialog's window does beyond moving values and passing notifications on: painting an
// owner-drawn list, the drag-list protocol, in-place controls, child dialogs inside a frame. Such
// window parts belong to the dialog's template: src/ui fills a registry with a factory per template
// id, and every page, dialog or child dialog made from that template with the registry gets one.
#pragma once

#include <functional>
#include <map>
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

class WindowExtensions;

// An extension for a dialog with that logic, or null; extensions are the registry the dialog was
// made with, for the dialogs that the extension makes in turn.
using WindowExtensionFactory = std::function<std::unique_ptr<WindowExtension>(
    DialogLogic& logic, const WindowExtensions& extensions)>;

// The factories of the templates' extensions.
class WindowExtensions {
public:
    // The factory for dialogs of a template; a later registration replaces an earlier one, and a
    // null one takes it away.
    void Register(int templateId, WindowExtensionFactory factory);
    // A new extension for a dialog of the template, null when none is registered.
    std::unique_ptr<WindowExtension> Make(int templateId, DialogLogic& logic) const;

private:
    std::map<int, WindowExtensionFactory> factories_;
};

}  // namespace toolkit
