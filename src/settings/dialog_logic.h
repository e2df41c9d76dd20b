// The logic of a dialog, without its window: its members, how they move to and from the controls,
// and its handlers. The window toolkit gives it a site once the window exists; tests give it one
// over controls of their own.
#pragma once

#include <string>

#include "platform/platform.h"
#include "settings/controls.h"
#include "settings/data_exchange.h"

// Where a dialog's logic lives: its controls, its window (the owner of its message boxes and
// common dialogs), and, for a modal dialog, the way to end it.
class DialogSite {
public:
    virtual ~DialogSite() = default;
    virtual Controls& DialogControls() = 0;
    virtual platform::WindowHandle DialogWindow() = 0;
    // Ends a modal dialog with result; a page ignores it.
    virtual void EndDialog(int result) = 0;
};

class DialogLogic {
public:
    DialogLogic() = default;
    virtual ~DialogLogic() = default;
    DialogLogic(const DialogLogic&) = delete;
    DialogLogic& operator=(const DialogLogic&) = delete;

    // Called by the toolkit before the first message, once the window exists.
    void Attach(DialogSite* site) { site_ = site; }
    bool Attached() const { return site_ != nullptr; }

    // The window's controls exist: the members go into them. True lets the toolkit give the
    // focus to the first control.
    virtual bool OnInitDialog();
    // A control's notification. The default ends a modal dialog: OK (id 1) through OnOK, Cancel
    // (id 2, also the close box and Escape) through OnCancel.
    virtual void OnCommand(int id, ControlEvent event);
    // The members from the controls, then the end with OK.
    virtual void OnOK();
    virtual void OnCancel();
    // Lists each member with its control (see DataExchange).
    virtual void DoDataExchange(DataExchange& exchange);

    // Controls into members (toMembers) or members into controls.
    void UpdateData(bool toMembers);

    // The one-line control operations; each does nothing for an id without a control.
    void SetComboSelection(int id, int index);
    int GetComboSelection(int id);  // -1 without a control or a selection
    void SetItemText(int id, const std::string& text);
    void EnableItem(int id, bool enabled);
    void MoveCaretToEnd(int id, int length);

    // A message box over the dialog's window with the plug-in's caption; the button pressed.
    int ShowMessage(const std::string& text, unsigned style = platform::kMbOk);
    // Refuses the text of an edit: the message, then the edit gets the focus back with its text
    // selected. Always false, for the caller to return.
    bool RefuseField(int id, const std::string& message);
    // Whether a typed path may be stored (value_check::PathRefusals); else the field's message
    // naming the refused characters, and the focus back on the edit.
    bool AcceptTypedPath(int id, const std::string& path, const char* field);

protected:
    Controls& controls() { return site_->DialogControls(); }
    DialogSite& site() { return *site_; }

private:
    DialogSite* site_ = nullptr;
};
