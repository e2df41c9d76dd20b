#include "settings/dialog_logic.h"

#include "config/host_services.h"
#include "config/value_checks.h"
#include "settings/value_messages.h"

bool DialogLogic::OnInitDialog() {
    UpdateData(false);
    return true;
}

void DialogLogic::OnCommand(int id, ControlEvent event) {
    if (event != ControlEvent::Clicked) {
        return;
    }
    if (id == platform::kIdOk) {
        OnOK();
    } else if (id == platform::kIdCancel) {
        OnCancel();
    }
}

void DialogLogic::OnOK() {
    // The members take the controls' values before the dialog ends; OnCancel leaves this out, so
    // unread edits are dropped.
    UpdateData(true);
    site().EndDialog(platform::kIdOk);
}

void DialogLogic::OnCancel() {
    site().EndDialog(platform::kIdCancel);
}

void DialogLogic::DoDataExchange(DataExchange&) {}

void DialogLogic::UpdateData(bool toMembers) {
    // Both directions run the same DoDataExchange, so a derived class lists each control once.
    DataExchange exchange(controls(), toMembers ? DataExchange::Direction::ToMembers
                                                : DataExchange::Direction::ToControls);
    DoDataExchange(exchange);
}

void DialogLogic::SetComboSelection(int id, int index) {
    if (controls().Exists(id)) {
        controls().SetSelection(id, index);
    }
}

int DialogLogic::GetComboSelection(int id) {
    return controls().Exists(id) ? controls().Selection(id) : -1;
}

void DialogLogic::SetItemText(int id, const std::string& text) {
    if (controls().Exists(id)) {
        controls().SetText(id, text);
    }
}

void DialogLogic::EnableItem(int id, bool enabled) {
    if (controls().Exists(id)) {
        controls().Enable(id, enabled);
    }
}

void DialogLogic::MoveCaretToEnd(int id, int length) {
    if (controls().Exists(id)) {
        controls().SetCaret(id, length);
    }
}

int DialogLogic::ShowMessage(const std::string& text, unsigned style) {
    // Without a site the box is shown with no owner window.
    return platform::ShowMessageBox(Attached() ? site().DialogWindow() : nullptr, text,
                                    kMessageCaption, style);
}

bool DialogLogic::AcceptTypedPath(int id, const std::string& path, const char* field) {
    const std::string refused = value_check::PathRefusals(path);
    return refused.empty() || RefuseField(id, PathRefusal(field, refused));
}

bool DialogLogic::RefuseField(int id, const std::string& message) {
    ShowMessage(message);
    if (Attached()) {
        controls().FocusAndSelectAll(id);
    }
    return false;
}
