// Modal dialogs for the tests of the dialogs' logic: a dialog shown with this object's runner
// (RunModalDialog) is shown over fake controls, and the script plays the user; the dialog ends when
// the script, or the logic, ends it (Cancel when neither does). The runner must not outlive the
// object.
#pragma once

#include <functional>
#include <vector>

#include "settings/modal_dialog.h"
#include "support/fake_controls.h"

class ScriptedDialogs {
public:
    class Dialog;
    using Script = std::function<void(Dialog& dialog)>;

    // One script per dialog, in the order they are opened; a dialog beyond them is cancelled.
    explicit ScriptedDialogs(std::vector<Script> scripts);
    ~ScriptedDialogs();
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // What shows the dialogs, for a sheet's session or a dialog's Run.
    ModalDialogRunner Runner();

    // The template ids of the dialogs opened, in order.
    std::vector<int> opened;

    // A dialog being shown.
    class Dialog final : public DialogSite {
    public:
        explicit Dialog(DialogLogic& logic) : logic(logic) {}
        Controls& DialogControls() override { return controls; }
        platform::WindowHandle DialogWindow() override { return nullptr; }
        void EndDialog(int result) override {
            if (!ended) {
                ended = true;
                this->result = result;
            }
        }
        // The user's actions.
        void Click(int id) { logic.OnCommand(id, ControlEvent::Clicked); }
        void Type(int id, const std::string& text) {
            controls.SetText(id, text);
            logic.OnCommand(id, ControlEvent::TextChanged);
        }
        void Select(int id, int index) {
            controls.SetSelection(id, index);
            logic.OnCommand(id, ControlEvent::SelectionChanged);
        }

        DialogLogic& logic;
        FakeControls controls;
        bool ended = false;
        int result = 2;  // IDCANCEL
    };

private:
    std::vector<Script> scripts_;
    std::size_t next_ = 0;
};
