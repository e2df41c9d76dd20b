// What every dialog window of the settings does the same way, page, modal dialog or child
// dialog: its logic attached once the window exists, its controls, the window extension of its
// template, and the controls' notifications passed on as the logic's events.
#pragma once

#include <memory>
#include <optional>

#include "settings/dialog_logic.h"
#include "toolkit/unstorable_paste.h"
#include "toolkit/win32.h"
#include "toolkit/window_controls.h"
#include "toolkit/window_extension.h"

namespace toolkit {

class DialogHost {
public:
    // The extension of the template comes from extensions, which must outlive the window.
    DialogHost(DialogLogic& logic, int templateId, const WindowExtensions& extensions)
        : logic_(logic), templateId_(templateId), extensions_(extensions) {}
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // The window exists (WM_INITDIALOG): the logic is attached to site and initialised, then the
    // extension is made. The logic's result: true lets the system set the focus.
    bool Initialize(HWND window, DialogSite& site);
    // Everything but WM_INITDIALOG: the extension first, then the controls' notifications; true
    // when handled, with result as the procedure's result.
    bool Handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    // Posted to the dialog when an edit lost the focus (wParam: its id): the logic hears of it
    // once the focus has arrived where it went, and only when that is another control of the
    // same top-level window (the sheet closing, or another program taking the focus, is no
    // leaving of a field), and neither Cancel nor one of the sheet's own tabs and buttons, which
    // leave the page through its own check or end the sheet.
    static constexpr UINT kFieldLeftMessage = WM_APP + 40;

    HWND Window() const { return window_; }
    Controls& DialogControls() { return *controls_; }
    DialogLogic& Logic() { return logic_; }
    int TemplateId() const { return templateId_; }

private:
    bool FocusStayedInTheDialog(HWND left) const;

    DialogLogic& logic_;
    int templateId_;
    const WindowExtensions& extensions_;
    HWND window_ = nullptr;
    std::optional<WindowControls> controls_;
    std::unique_ptr<WindowExtension> extension_;
    std::optional<UnstorablePasteGuard> pastes_;
};

// The event of a control's WM_COMMAND notification code; none for codes the logic does not hear.
std::optional<ControlEvent> CommandEvent(UINT code);

}  // namespace toolkit
