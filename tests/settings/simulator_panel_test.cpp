// The simulator panel over fake controls: "sfSIM" in both stored forms, its check boxes, script
// and buttons, and the memory list's actions with their messages.
#include "settings/simulator_panel.h"

#include <gmock/gmock.h>

#include "interface/open_file_message.h"
#include "settings/debug_panel_fixture.h"

namespace {

using ::testing::ElementsAre;
using Panel = CSimulatorPanel;

// Counts the redraw requests the panel sends to its memory list, so a test can tell a refreshed
// list from an untouched one without a real list control.
class CountingDisplay final : public RowsDisplay {
public:
    void RowsChanged() override { ++changes; }
    int changes = 0;
};

class SimulatorPanelTest : public DebugPanelTest {
protected:
    // Kept apart from SetUp so that a test can first store "sfSIM" and "SfMem", which the panel
    // reads in OnInitDialog. The site and the display must be connected before that call, because
    // it already fills the controls and the rows.
    void Open() {
        panel->Attach(&site);
        panel->SetStorageDisplay(&display);
        panel->OnInitDialog();
    }
    FakeControls& controls() { return site.controls; }
    // Turns a missing attribute into readable text, since a std::string must not be built from a
    // null pointer.
    std::string Stored(const char* key) const {
        const char* value = debug->GetAttribute(key);
        return value != nullptr ? value : "(absent)";
    }

    void SetUp() override {
        DebugPanelTest::SetUp();
        panel = std::make_unique<Panel>(context, debug, Counter());
    }

    FakeDialogSite site;
    CountingDisplay display;
    // Declared last and so destroyed first: the panel holds pointers to the site and the display,
    // which must outlive it. It is built in SetUp because the context and the debug section come
    // from the base fixture.
    std::unique_ptr<Panel> panel;
};

TEST_F(SimulatorPanelTest, OptionsAreReadInEitherForm) {
    struct Case {
        const char* stored;  // null: absent
        int runToMain;
        int alwaysLoad;
        const char* script;
    };
    // The first script path contains parentheses, so the angle form must not end at a ')'. For "0"
    // the first flag is read as 0, and the other two fields keep the 9 and "kept" set below.
    const Case cases[] = {
        {"0,1,<c:\\sim (x86)\\a.ini>,<>", 0, 1, "c:\\sim (x86)\\a.ini"},
        {"1,0,(.\\old.ini),()", 1, 0, ".\\old.ini"},
        // What the value does not give keeps the panel's value.
        {"0", 0, 9, "kept"},
        {"junk", 9, 9, "kept"},
        {nullptr, 9, 9, "kept"},
    };
    for (const Case& c : cases) {
        ProjectElement* section = ProjectElement::Create("VEXA_Debug");
        if (c.stored != nullptr) {
            section->SetAttribute("sfSIM", c.stored);
        }
        Panel fresh(context, section, Counter());
        // 9 is no check state, so finding it in a control proves that the field was not
        // overwritten by the stored value or by a default.
        fresh.options = {9, 9, "kept"};
        FakeDialogSite own;
        fresh.Attach(&own);
        fresh.OnInitDialog();
        EXPECT_EQ(own.controls.Check(Panel::kRunToMain), c.runToMain)
            << (c.stored ? c.stored : "-");
        EXPECT_EQ(own.controls.Check(Panel::kAlwaysLoad), c.alwaysLoad)
            << (c.stored ? c.stored : "-");
        EXPECT_EQ(own.controls.Text(Panel::kScript), c.script) << (c.stored ? c.stored : "-");
        // This section was never added to a document, so the loop has to free it.
        ProjectElement::Delete(section);
    }
    EXPECT_EQ(modifications, 0);
}

// The first change replaces the whole old parenthesised value, including the script nobody
// touched. Each of the three events writes and counts once.
TEST_F(SimulatorPanelTest, EveryChangeWritesTheOptionsInTheAngleForm) {
    debug->SetAttribute("sfSIM", "1,1,(c:\\old.ini),()");
    Open();
    // Setting the fake control tells the panel nothing. The event that follows makes it read the
    // control, so the order of the two lines matters.
    controls().SetCheck(Panel::kRunToMain, kUnchecked);
    panel->OnCommand(Panel::kRunToMain, ControlEvent::Clicked);
    EXPECT_EQ(Stored("sfSIM"), "0,1,<c:\\old.ini>,<>");
    controls().SetText(Panel::kScript, "c:\\new.ini");
    panel->OnCommand(Panel::kScript, ControlEvent::TextChanged);
    EXPECT_EQ(Stored("sfSIM"), "0,1,<c:\\new.ini>,<>");
    controls().SetCheck(Panel::kAlwaysLoad, kUnchecked);
    panel->OnCommand(Panel::kAlwaysLoad, ControlEvent::Clicked);
    EXPECT_EQ(Stored("sfSIM"), "0,0,<c:\\new.ini>,<>");
    EXPECT_EQ(modifications, 3);
}

TEST_F(SimulatorPanelTest, BrowsingStoresTheScriptRelativeToTheProject) {
    Open();
    AnswerFileDialogs({host.folder + "\\scripts\\sim.ini", std::nullopt});
    panel->OnCommand(Panel::kBrowse, ControlEvent::Clicked);
    EXPECT_EQ(controls().Text(Panel::kScript), ".\\scripts\\sim.ini");
    EXPECT_EQ(Stored("sfSIM"), "1,1,<.\\scripts\\sim.ini>,<>");
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].filter,
              "Initialization Script (*.init; *.ini)|*.init;*.ini|H-Jtag Init Script "
              "(*.hfc)|*.hfc|All Files (*.*)|*.*||");
    EXPECT_TRUE(fileDialogs[0].mustExist);
    EXPECT_TRUE(fileDialogs[0].hideReadOnly);

    // Cancelled: a script typed as an absolute path inside the project becomes relative too.
    controls().SetText(Panel::kScript, host.folder + "\\b.ini");
    panel->OnCommand(Panel::kBrowse, ControlEvent::Clicked);
    EXPECT_EQ(controls().Text(Panel::kScript), ".\\b.ini");
    EXPECT_EQ(Stored("sfSIM"), "1,1,<.\\b.ini>,<>");
    // The cancelled dialog counts as well, because the path in the field was rewritten and stored.
    // Setting the text on the fake without an event does not count.
    EXPECT_EQ(modifications, 2);
}

TEST_F(SimulatorPanelTest, EditOpensTheScriptInTheHostsEditor) {
    std::vector<std::string> opened;
    // Stands in for the host's main window. Data that does not decode as an open-file message is
    // ignored, so opened lists real requests.
    platform::WindowHandle window =
        platform::CreateMessageWindow([&](std::uintptr_t, const void* data, std::size_t size) {
            if (std::optional<std::string> path = DecodeOpenFileMessage(data, size)) {
                opened.push_back(*path);
            }
        });
    config().hostWindow = window;
    debug->SetAttribute("sfSIM", "1,1,<.\\scripts\\sim.ini>,<>");
    Open();
    panel->OnCommand(Panel::kEdit, ControlEvent::Clicked);
    controls().SetText(Panel::kScript, "");
    panel->OnCommand(Panel::kEdit, ControlEvent::Clicked);  // no script: nothing to open
    // The configuration lets go of the handle before the window is destroyed and so never refers
    // to a dead one.
    config().hostWindow = nullptr;
    platform::DestroyMessageWindow(window);
    EXPECT_THAT(opened, ElementsAre(host.folder + "\\scripts\\sim.ini"));
}

// Defaults reach both the controls and the stored value. The memory list keeps even its short
// "0x0" spelling, which shows that it is not written again: a rewrite would pad the numbers to
// eight digits.
TEST_F(SimulatorPanelTest, DefaultsResetTheOptionsAndKeepTheMemoryList) {
    debug->SetAttribute("sfSIM", "0,0,<c:\\s.ini>,<>");
    debug->SetAttribute("SfMem", "(1,0x0,0x10,,1)");
    Open();
    panel->RestoreDefaults();
    EXPECT_EQ(Stored("sfSIM"), "1,1,<>,<>");
    EXPECT_EQ(controls().Check(Panel::kRunToMain), kChecked);
    EXPECT_EQ(controls().Check(Panel::kAlwaysLoad), kChecked);
    EXPECT_EQ(controls().Text(Panel::kScript), "");
    EXPECT_EQ(Stored("SfMem"), "(1,0x0,0x10,,1)");
    EXPECT_EQ(panel->Storage().RowCount(), 1);
}

TEST_F(SimulatorPanelTest, AddingBeyond32RowsIsRefusedWithAMessage) {
    // One row below the limit: the first add makes 32 and succeeds, the second is refused with a
    // message and without counting as a change.
    std::vector<StorageRecord> full(31, CStorageListCtrl::NewRecord());
    debug->SetAttribute("SfMem", FormatStorageRecords(full).c_str());
    Open();
    const int shown = display.changes;
    panel->AddStorage();
    EXPECT_EQ(panel->Storage().RowCount(), 32);
    EXPECT_EQ(display.changes, shown + 1);
    EXPECT_EQ(modifications, 1);
    panel->AddStorage();
    EXPECT_EQ(panel->Storage().RowCount(), 32);
    EXPECT_THAT(messages, ElementsAre("Too much definitions of storage, please merge them!"));
    EXPECT_EQ(ReadStorageRecords(Stored("SfMem")).size(), 32u);
    EXPECT_EQ(modifications, 1);
}

// With no row selected, deleting does nothing and reports nothing. Once a cell is selected its row
// goes, whichever column it is in, and the remaining record is written with full-width numbers,
// 0x3 becoming 0x00000003.
TEST_F(SimulatorPanelTest, DeletingNeedsACurrentRow) {
    debug->SetAttribute("SfMem", "(0,0x1,0x2,a,1)(1,0x3,0x4,b,1)");
    Open();
    panel->DeleteStorage();
    EXPECT_EQ(modifications, 0);
    panel->SelectStorageCell(0, 2);
    panel->DeleteStorage();
    EXPECT_EQ(Stored("SfMem"), "(1,0x00000003,0x00000004,b,1)");
    EXPECT_EQ(modifications, 1);
}

TEST_F(SimulatorPanelTest, AScriptPathWithAnAngleBracketIsRefused) {
    debug->SetAttribute("sfSIM", "1,0,<.\\sim\\board.ini>,<>");
    Open();
    site.controls.SetText(CSimulatorPanel::kScript, "a>b");
    panel->OnCommand(CSimulatorPanel::kScript, ControlEvent::TextChanged);
    panel->OnCommand(CSimulatorPanel::kScript, ControlEvent::FocusLost);
    EXPECT_THAT(messages, ElementsAre("初始化脚本文件含有路径中不能使用的字符：\">\"\r\n"
                                      "原来的值保持不变。"));
    EXPECT_TRUE(site.controls.AllSelected(CSimulatorPanel::kScript));
    EXPECT_EQ(Stored("sfSIM"), "1,0,<.\\sim\\board.ini>,<>");
    EXPECT_FALSE(panel->CheckScript());
    site.controls.SetText(CSimulatorPanel::kScript, "ab.ini");
    panel->OnCommand(CSimulatorPanel::kScript, ControlEvent::TextChanged);
    EXPECT_EQ(Stored("sfSIM"), "1,0,<ab.ini>,<>");
    EXPECT_TRUE(panel->CheckScript());
}

TEST_F(SimulatorPanelTest, AWrongNumberIsToldAndTheCellKeepsItsValue) {
    debug->SetAttribute("SfMem",
                        "(0,0x20000000,0x00008000,c:\\Data.bin,1)(1,0x0,0x10,c:\\b.bin,1)");
    Open();
    const std::string stored = Stored("SfMem");
    struct Case {
        int row;
        int column;
        const char* typed;
        const char* field;
    };
    const Case cases[] = {
        {0, CStorageListCtrl::kSizeColumn, "8k", "存储配置第1行的Size"},
        {1, CStorageListCtrl::kStartColumn, "100000000", "存储配置第2行的StartAdress"},
        {1, CStorageListCtrl::kStartColumn, "0x-1", "存储配置第2行的StartAdress"},
        {0, CStorageListCtrl::kSizeColumn, "", "存储配置第1行的Size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        const std::string before = panel->Storage().CellText(c.row, c.column);
        panel->EditStorageCell(c.row, c.column);
        const int shown = display.changes;
        // Refused: the editor is to show the text again, and the area keeps its value.
        EXPECT_FALSE(panel->CommitStorageCell(c.typed));
        EXPECT_THAT(messages,
                    ElementsAre(std::string(c.field) + "输入错误：\"" + c.typed +
                                "\"\r\n请输入十六进制数，可以0x开头(如0x20000000或"
                                "8000)，不超过32位(最大0xFFFFFFFF)。\r\n原来的值保持不变。"));
        EXPECT_EQ(panel->Storage().CellText(c.row, c.column), before);
        EXPECT_EQ(display.changes, shown + 1);
        EXPECT_EQ(Stored("SfMem"), stored);
        EXPECT_EQ(modifications, 0);
    }
    // Corrected in the same cell, the value is stored ("8192" is hexadecimal here).
    panel->EditStorageCell(0, CStorageListCtrl::kSizeColumn);
    EXPECT_FALSE(panel->CommitStorageCell("8k"));
    EXPECT_TRUE(panel->CommitStorageCell("8192"));
    EXPECT_EQ(Stored("SfMem"),
              "(0,0x20000000,0x00008192,c:\\Data.bin,1)(1,0x00000000,0x00000010,c:\\b.bin,1)");
    EXPECT_EQ(modifications, 1);  // a stored commit tells the page
}

TEST_F(SimulatorPanelTest, TheLoadFileIsChosenInAFileDialog) {
    debug->SetAttribute("SfMem", "(0,0x20000000,0x00008000,c:\\Data.bin,1)");
    Open();
    AnswerFileDialogs({"d:\\images\\boot.hex", "d:\\images\\a,b.hex",
                       "d:\\" + std::string(300, 'x'), std::nullopt});
    // The file column has no editor in the cell, so Kind::None comes back while the dialog does
    // the work. The four answers are a good path, one with a comma (which separates the fields of
    // a record), one that is too long, and a cancel. The first path is still stored at the end.
    for (int attempt = 0; attempt < 4; ++attempt) {
        EXPECT_EQ(panel->EditStorageCell(0, CStorageListCtrl::kFileColumn).kind,
                  CStorageListCtrl::Editor::Kind::None);
    }
    ASSERT_EQ(fileDialogs.size(), 4u);
    EXPECT_EQ(fileDialogs[0].filter, "All Files (*.*)|*.*|");
    EXPECT_EQ(fileDialogs[0].defaultExtension, ".*");
    EXPECT_TRUE(fileDialogs[0].hideReadOnly);
    EXPECT_EQ(Stored("SfMem"), "(0,0x20000000,0x00008000,d:\\images\\boot.hex,1)");
    EXPECT_EQ(messages.size(), 2u);  // the comma, and the length
    EXPECT_EQ(modifications, 3);     // the cancelled dialog commits nothing
}

}  // namespace
