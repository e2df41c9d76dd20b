#include "settings/debug_page.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"

CDebugPage::CDebugPage(SettingsContext& context, ProjectElement* configuration,
                       ProjectElement* outputSection, ProjectElement* debugSection)
    : CVexaPropertyPage(kTemplate),
      debug_(debugSection),
      simulator_(context, debugSection, [this] { OnModify(); }),
      hardware_(context, debugSection, [this] { OnModify(); }) {
    hardware_.SetSections(outputSection, configuration);
}

void CDebugPage::DoDataExchange(DataExchange& exchange) {
    exchange.Radio({kSimulation, kHardware}, debugType);
}

bool CDebugPage::OnInitDialog() {
    // Any value but 0 is hardware debugging, as the debugger reads it.
    debugType = AttributeNumber(debug_, key::kDebugType) == 0 ? kSimulatorType : kHardwareType;
    EnableItem(kSimulation, false);
    UpdateData(false);
    ShowPanel();
    return true;
}

void CDebugPage::ShowPanel() {
    if (display_ != nullptr) {
        display_->ShowPanel(ShownPanel());
    }
}

bool CDebugPage::OnKillActive() {
    if (!simulator_.CheckScript() || !hardware_.CheckScript()) {
        return false;
    }
    return CVexaPropertyPage::OnKillActive();
}

void CDebugPage::OnCommand(int id, ControlEvent event) {
    if ((id != kSimulation && id != kHardware) || event != ControlEvent::Clicked) {
        return;
    }
    // The clicked button gives the value: the group does not uncheck the disabled simulation
    // button, which may still be checked.
    debugType = id == kHardware ? kHardwareType : kSimulatorType;
    UpdateData(false);
    if (debug_ != nullptr) {
        debug_->SetAttributeInt(key::kDebugType, debugType);
    }
    OnModify();
    ShowPanel();
}

void CDebugPage::RestoreDefaults() {
    if (ShownPanel() == kSimulatorType) {
        simulator_.RestoreDefaults();
    } else {
        hardware_.RestoreDefaults();
    }
    OnModify();
}
