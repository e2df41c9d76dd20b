// The debug page: which panel its frame shows, the radio buttons, "DbgType", and the defaults of
// the panel shown; alone over fake controls and as the last page of the project's sheet.
#include "settings/debug_page.h"

#include <gmock/gmock.h>

#include "settings/debug_panel_fixture.h"
#include "support/scripted_sheet.h"

namespace {

using ::testing::ElementsAre;

// Keeps the panel types in the order asked for, so a test can tell one switch from a repeated one.
class RecordingFrame final : public DebugPanelDisplay {
public:
    void ShowPanel(int debugType) override { shown.push_back(debugType); }
    std::vector<int> shown;
};

class PageSiteOverFakes final : public PageSite {
public:
    Controls& DialogControls() override { return controls; }
    platform::WindowHandle DialogWindow() override { return nullptr; }
    void EndDialog(int) override {}
    // Counted rather than flagged, so a change reported twice shows up.
    void SetPageModified() override { ++modified; }
    void SendSettingsApplied() override {}
    FakeControls controls;
    int modified = 0;
};

class DebugPageTest : public DebugPanelTest {
protected:
    // The type is stored before the page exists, and the display and the site are attached before
    // OnInitDialog, which already needs both. A second call in one test replaces the page, but the
    // counts in site and frame run on.
    void Open(const char* debugType) {
        debug->SetAttribute("DbgType", debugType);
        page = std::make_unique<CDebugPage>(context, configuration, output, debug);
        page->SetPanelDisplay(&frame);
        page->AttachPage(&site);
        page->OnInitDialog();
        page->OnSetActive();
    }
    void Click(int id) { page->OnCommand(id, ControlEvent::Clicked); }

    // Declared before page, which is given pointers to both: members are destroyed in reverse
    // order, so the page goes first.
    PageSiteOverFakes site;
    RecordingFrame frame;
    std::unique_ptr<CDebugPage> page;
};

TEST_F(DebugPageTest, TheStoredTypeChoosesThePanel) {
    struct Case {
        const char* stored;
        int panel;
        int simulation;
        int hardware;
    };
    const Case cases[] = {
        {"1", CDebugPage::kHardwareType, kUnchecked, kChecked},
        {"0", CDebugPage::kSimulatorType, kChecked, kUnchecked},
        // The debugger takes any other value for hardware debugging; so does the page.
        {"7", CDebugPage::kHardwareType, kUnchecked, kChecked},
        {"", CDebugPage::kSimulatorType, kChecked, kUnchecked},
    };
    for (const Case& c : cases) {
        // The frame is shared by the cases; without this the second case would also see the panel
        // of the first.
        frame.shown.clear();
        Open(c.stored);
        // Exactly one entry: opening a page shows its panel once, not first a default and then the
        // stored one.
        EXPECT_THAT(frame.shown, ElementsAre(c.panel)) << c.stored;
        EXPECT_EQ(page->ShownPanel(), c.panel) << c.stored;
        EXPECT_EQ(site.controls.Check(CDebugPage::kSimulation), c.simulation) << c.stored;
        EXPECT_EQ(site.controls.Check(CDebugPage::kHardware), c.hardware) << c.stored;
        // Simulation cannot be chosen by the user, even where the stored type leaves its button
        // checked.
        EXPECT_FALSE(site.controls.IsEnabled(CDebugPage::kSimulation)) << c.stored;
        // Opening does not tidy the stored text: "7" stays "7" and "" stays empty, although a
        // panel was picked for each.
        EXPECT_STREQ(debug->GetAttribute("DbgType"), c.stored);
    }
    // The count covers the openings of all the cases together.
    EXPECT_EQ(site.modified, 0);
}

TEST_F(DebugPageTest, MovingToHardwareDebuggingWritesTheTypeAndSwitchesPanels) {
    Open("0");
    // A radio group leaves its disabled button checked.
    site.controls.SetCheck(CDebugPage::kHardware, kChecked);
    // The fake controls have no radio group behaviour, so the page itself has to uncheck the
    // simulation button.
    Click(CDebugPage::kHardware);
    EXPECT_STREQ(debug->GetAttribute("DbgType"), "1");
    EXPECT_EQ(site.controls.Check(CDebugPage::kSimulation), kUnchecked);
    EXPECT_EQ(page->ShownPanel(), CDebugPage::kHardwareType);
    // The first entry comes from Open, the second from the click.
    EXPECT_THAT(frame.shown, ElementsAre(CDebugPage::kSimulatorType, CDebugPage::kHardwareType));
    EXPECT_EQ(page->m_bModified, 1);
    EXPECT_EQ(site.modified, 1);
}

TEST_F(DebugPageTest, DefaultsAreThoseOfThePanelShown) {
    // The values all differ from the defaults, so whichever section is restored can be told from
    // the one left alone.
    debug->SetAttribute("sfSIM", "0,0,<s.ini>,<>");
    debug->SetAttribute("hwSIM", "0,0,0,<h.ini>");
    debug->SetAttribute("SrvOpt", "-x");
    Open("0");
    page->RestoreDefaults();
    EXPECT_STREQ(debug->GetAttribute("sfSIM"), "1,1,<>,<>");
    // The simulator panel was shown, so the hardware options keep their zeros and their script.
    EXPECT_STREQ(debug->GetAttribute("hwSIM"), "0,0,0,<h.ini>");
    EXPECT_EQ(page->m_bModified, 1);

    // The first half reset this to "1,1,<>,<>"; it is set back so that the second half can show it
    // untouched.
    debug->SetAttribute("sfSIM", "0,0,<s.ini>,<>");
    Open("1");
    page->RestoreDefaults();
    EXPECT_STREQ(debug->GetAttribute("sfSIM"), "0,0,<s.ini>,<>");
    EXPECT_STREQ(debug->GetAttribute("hwSIM"), "1,1,1,<>");
    EXPECT_STREQ(debug->GetAttribute("Drv"), "(),<>");
    EXPECT_STREQ(debug->GetAttribute("SrvOpt"), "");
    EXPECT_EQ(page->m_bModified, 1);
}

TEST_F(DebugPageTest, ThePanelsReportTheirChangesToThePage) {
    Open("1");
    // The panel gets a site of its own, so its controls are separate from those of the page.
    FakeDialogSite hardware;
    page->Hardware().Attach(&hardware);
    page->Hardware().OnInitDialog();
    hardware.controls.SetCheck(CHardwarePanel::kDownload, kUnchecked);
    page->Hardware().OnCommand(CHardwarePanel::kDownload, ControlEvent::Clicked);
    // The third field follows the download box; the other fields keep their values.
    EXPECT_STREQ(debug->GetAttribute("hwSIM"), "1,1,0,<>");
    EXPECT_EQ(page->m_bModified, 1);
    // A change made in the panel passes through the page to the page's site, and is counted there
    // once.
    EXPECT_EQ(site.modified, 1);
}

// The page in the project's sheet, as the settings command shows it.
TEST_F(DebugPageTest, TheProjectSheetEndsWithTheDebugPage) {
    // The steps run while ShowSettingsSheet shows the sheet, so the attributes set further down
    // are in place by then.
    ScriptedSheet sheet([](ScriptedSheet& s) {
        const int last = static_cast<int>(s.Sheet().Pages().size()) - 1;
        s.SwitchTo(last);
        auto* debugPage = dynamic_cast<CDebugPage*>(&s.ActivePage());
        // A failure here returns from the lambda alone; the expectations after the sheet still
        // run.
        ASSERT_NE(debugPage, nullptr);
        s.Check(CDebugPage::kHardware, kChecked);
        // Follows the switch to hardware, so the defaults restored are those of the hardware
        // panel.
        s.DefaultValues();
        s.Ok();
    });
    // Both values start out different from what is expected at the end, so the sheet must have
    // written them.
    configuration->FindChild("VEXA_Debug")->SetAttribute("DbgType", "0");
    configuration->FindChild("VEXA_Debug")->SetAttribute("hwSIM", "0,0,0,<>");
    EXPECT_EQ(ShowSettingsSheet(context, host.root, sheet), 3);
    EXPECT_EQ(sheet.tabTexts.back(), "调试");
    // Written back from the sheet's copy: the type chosen, the hardware panel's defaults.
    EXPECT_STREQ(configuration->FindChild("VEXA_Debug")->GetAttribute("DbgType"), "1");
    EXPECT_STREQ(configuration->FindChild("VEXA_Debug")->GetAttribute("hwSIM"), "1,1,1,<>");
}

}  // namespace
