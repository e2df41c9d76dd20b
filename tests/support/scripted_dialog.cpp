#include "support/scripted_dialog.h"

ScriptedDialogs::ScriptedDialogs(std::vector<Script> scripts) : scripts_(std::move(scripts)) {}

ScriptedDialogs::~ScriptedDialogs() = default;

ModalDialogRunner ScriptedDialogs::Runner() {
    return [this](DialogLogic& logic, int templateId, platform::WindowHandle) {
        opened.push_back(templateId);
        Dialog dialog(logic);
        logic.Attach(&dialog);
        logic.OnInitDialog();
        if (next_ < scripts_.size() && scripts_[next_]) {
            scripts_[next_](dialog);
        }
        ++next_;
        logic.Attach(nullptr);
        return dialog.ended ? dialog.result : 2;
    };
}
