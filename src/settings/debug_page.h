// The debug page ("调试", template 1024): software simulation or hardware debugging, chosen by
// two radio buttons, and the panel of the choice in the frame below them. A stored choice of
// software simulation is shown, but the user can only move to hardware debugging: the
// simulation button is never enabled. The page writes "DbgType" at once; the panels write their
// own keys of "VEXA_Debug" (see CSimulatorPanel and CHardwarePanel).
#pragma once

#include "settings/hardware_panel.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"
#include "settings/simulator_panel.h"

// The window side of the page's frame: shows one panel and hides the other.
class DebugPanelDisplay {
public:
    virtual ~DebugPanelDisplay() = default;
    virtual void ShowPanel(int debugType) = 0;
};

class CDebugPage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1024;
    static constexpr int kSimulation = 1024;  // radio button, value 0
    static constexpr int kHardware = 1025;    // radio button, value 1
    static constexpr int kFrame = 1127;       // the panels' parent
    static constexpr int kSimulatorType = 0;
    static constexpr int kHardwareType = 1;

    // The configuration copy and the working copies of "VEXA_Output" and "VEXA_Debug".
    CDebugPage(SettingsContext& context, ProjectElement* configuration,
               ProjectElement* outputSection, ProjectElement* debugSection);

    bool OnInitDialog() override;
    // Leaving the page, Apply and OK: a script path typed into either panel that cannot be
    // stored keeps the page open.
    bool OnKillActive() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;
    // The defaults of the panel shown.
    void RestoreDefaults() override;

    CSimulatorPanel& Simulator() { return simulator_; }
    CHardwarePanel& Hardware() { return hardware_; }
    // The panel that the frame shows: kHardwareType or kSimulatorType.
    int ShownPanel() const { return debugType == kSimulatorType ? kSimulatorType : kHardwareType; }
    // The window's frame, told which panel to show whenever that changes.
    void SetPanelDisplay(DebugPanelDisplay* display) { display_ = display; }

    // The radio group: 0 software simulation, 1 hardware debugging.
    int debugType = kHardwareType;

private:
    void ShowPanel();

    ProjectElement* debug_;
    CSimulatorPanel simulator_;
    CHardwarePanel hardware_;
    DebugPanelDisplay* display_ = nullptr;
};
