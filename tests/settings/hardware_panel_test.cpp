// The hardware debugging panel over fake controls, against the registered drivers: which driver
// is chosen, adding and deleting drivers, "hwSIM" with its warning, and the configure and program
// operations through the stand-in SVexa.dll.
#include "settings/hardware_panel.h"

#include <cctype>

#include <gmock/gmock.h>

#include <map>

#include "config/text_case.h"
#include "debug/driver_kinds.h"
#include "settings/debug_panel_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using Panel = CHardwarePanel;

// Runs a CHardwarePanel on its own over a FakeDialogSite. SetUp builds the panel but does not open
// it, so a test can first fill the registry and the attributes and then call Open, which reads
// them. Reopen does the same with a new panel, to see what the stored values alone bring back.
class HardwarePanelTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        panel = MakePanel();
    }

    // The output section tells the panel whether debug information is generated, and the
    // configuration gives it the byte order for the configurator. Each change the panel reports
    // raises modifications, which a new panel does not reset.
    std::unique_ptr<Panel> MakePanel() {
        auto made = std::make_unique<Panel>(context, debug, Counter());
        made->SetSections(output, configuration);
        return made;
    }
    // The panel as the debug page opens it.
    void Open() {
        // OnInitDialog fills the controls, so the site has to be attached first.
        panel->Attach(&site);
        panel->OnInitDialog();
    }
    // The panel opened again, as the next sheet would.
    void Reopen() {
        // The site is kept, so the new panel must overwrite whatever the old one left in the
        // controls.
        panel = MakePanel();
        Open();
    }
    void Click(int id) { panel->OnCommand(id, ControlEvent::Clicked); }
    // Adds a driver through the file dialog.
    void Add(const std::string& path) {
        // Replaces the answers still waiting, but the requests already recorded in fileDialogs
        // stay.
        AnswerFileDialogs({path});
        Click(Panel::kAdd);
    }
    std::string Stored(const char* key) const {
        const char* value = debug->GetAttribute(key);
        // An absent attribute must not pass for an empty one: deleting the chosen driver leaves
        // "Drv" empty but present.
        return value != nullptr ? value : "(absent)";
    }
    std::string Shown() { return site.controls.Text(Panel::kDriverPath); }
    std::vector<std::string> RowPaths() const {
        std::vector<std::string> paths;
        for (const DriverEntry& row : panel->DriverRows()) {
            paths.push_back(row.path);
        }
        return paths;
    }
    // A copy of a sample driver under another name, in the project folder.
    std::string CopyOf(const char* sample, const std::string& name) {
        std::string bytes;
        // An expectation rather than an assertion, because a fatal assertion can stand only in a
        // function that returns nothing.
        EXPECT_TRUE(platform::ReadWholeFile(SampleDriver(sample), bytes));
        const std::string path = host.folder + "\\" + name;
        EXPECT_TRUE(platform::WriteWholeFile(path, bytes));
        return path;
    }

    // Declared before panel, which is attached to it, and so destroyed after it.
    FakeDialogSite site;
    std::unique_ptr<Panel> panel;
};

TEST_F(HardwarePanelTest, ANewDriverTakesTheSmallestFreeIndex) {
    const char* key = FindDriverKind(kJdiDriver)->registryKey;
    // The names of the values are the indices. With 0, 1 and 3 taken the next one must be 2;
    // counting the values would give 3 and overwrite a driver.
    for (const char* index : {"0", "1", "3"}) {
        ASSERT_TRUE(platform::WriteRegistryString(key, index, std::string("c:\\j") + index));
    }
    Open();
    EXPECT_EQ(panel->DriverRows().size(), 3u);
    const std::string jdi = SampleDriver("SampleJDI");
    Add(jdi);
    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].filter, "Emulation Driver (*.dll)|*.dll|All Files (*.*)|*.*|");
    EXPECT_EQ(fileDialogs[0].defaultExtension, ".*");
    EXPECT_THAT(registry.EnumerateDrivers(), ::testing::Contains(DriverEntry{jdi, kJdiDriver, 2}));
    // In the registry's order of values, which the real registry chooses for itself.
    EXPECT_THAT(RowPaths(), UnorderedElementsAre("c:\\j0", "c:\\j1", "c:\\j3", jdi));
    // Not the only driver: none is chosen for the user.
    EXPECT_EQ(panel->MarkedRow(), -1);
    // The text for no driver: an empty kind and index, and an empty path.
    EXPECT_EQ(Stored("Drv"), "(),<>");
}

TEST_F(HardwarePanelTest, TheFirstDriverIsChosenAtOnce) {
    Open();
    // An empty registry shows the same text as a driver that cannot be loaded.
    EXPECT_EQ(Shown(), "无效驱动");
    const std::string rdi = SampleDriver("SampleRDI");
    Add(rdi);
    EXPECT_EQ(panel->MarkedRow(), 0);
    // The kind and index stand in round brackets, the path in angle brackets; the first RDI driver
    // gets index 0.
    EXPECT_EQ(Stored("Drv"), "(RDI 0),<" + rdi + ">");
    EXPECT_EQ(Shown(), rdi);
    EXPECT_EQ(panel->chosenKind, kRdiDriver);
    EXPECT_EQ(panel->chosenIndex, 0);
    // Adding the driver and choosing it is reported as one change.
    EXPECT_EQ(modifications, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HardwarePanelTest, ADriverAddedAgainSelectsItsEntryInsteadOfASecondOne) {
    Open();
    const std::string rdi = SampleDriver("SampleRDI");
    const std::string jdi = SampleDriver("SampleJDI");
    Add(rdi);
    Add(jdi);
    ASSERT_EQ(panel->DriverRows().size(), 2u);
    panel->OnDriverClicked(1);
    ASSERT_EQ(Stored("Drv"), "(JDI 0),<" + jdi + ">");
    // The same file again, also written in other letters where the file system takes it so, is
    // the entry there is.
    std::string upper = rdi;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::vector<std::string> paths = {rdi};
    if (platform::PathExists(upper)) {
        paths.push_back(upper);
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Add(path);
        EXPECT_EQ(registry.EnumerateDrivers().size(), 2u);
        EXPECT_EQ(panel->DriverRows().size(), 2u);
        ASSERT_GE(panel->MarkedRow(), 0);
        EXPECT_EQ(panel->DriverRows()[static_cast<std::size_t>(panel->MarkedRow())].path, rdi);
        EXPECT_EQ(Stored("Drv"), "(RDI 0),<" + rdi + ">");
        panel->OnDriverClicked(panel->MarkedRow() == 0 ? 1 : 0);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(HardwarePanelTest, AScriptPathWithAnAngleBracketIsRefused) {
    debug->SetAttribute("hwSIM", "1,1,1,<.\\jtag\\board.ini>");
    Open();
    site.controls.SetText(Panel::kScript, ".\\a>b.ini");
    panel->OnCommand(Panel::kScript, ControlEvent::TextChanged);
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<.\\jtag\\board.ini>");  // not while typing
    EXPECT_TRUE(messages.empty());
    panel->OnCommand(Panel::kScript, ControlEvent::FocusLost);
    EXPECT_THAT(messages, ElementsAre("初始化脚本文件含有路径中不能使用的字符：\">\"\r\n"
                                      "原来的值保持不变。"));
    EXPECT_TRUE(site.controls.AllSelected(Panel::kScript));
    EXPECT_FALSE(panel->CheckScript());  // as the debug page asks on Apply and OK
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<.\\jtag\\board.ini>");
    site.controls.SetText(Panel::kScript, ".\\ab.ini");
    panel->OnCommand(Panel::kScript, ControlEvent::TextChanged);
    EXPECT_TRUE(panel->CheckScript());
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<.\\ab.ini>");
}

TEST_F(HardwarePanelTest, ALibraryWithTheAgdiAndJdiMarkersIsAnAgdiDriver) {
    Open();
    const std::string both = SampleDriver("SampleAGDIJDI");
    Add(both);
    // The whole list is compared, so the library must not be registered a second time as a JDI
    // driver.
    EXPECT_EQ(registry.EnumerateDrivers(), (std::vector<DriverEntry>{{both, kAgdiDriver, 0}}));
    EXPECT_EQ(Stored("Drv"), "(AGDI 0),<" + both + ">");
}

TEST_F(HardwarePanelTest, WhatIsNoDriverIsRefused) {
    Open();
    // A real library that is no driver; the path below names no file at all. Both must be refused
    // in the same words.
    const std::string catalogue = StagedPath("DevCat.dll");
    const std::string missing = host.folder + "\\missing.dll";
    for (const std::string& path : {catalogue, missing}) {
        Add(path);
    }
    // A cancelled dialog is no error, so three clicks give two messages.
    AnswerFileDialogs({std::nullopt});
    Click(Panel::kAdd);
    EXPECT_THAT(messages,
                ElementsAre(catalogue + " 不是有效的驱动文件", missing + " 不是有效的驱动文件"));
    EXPECT_TRUE(registry.EnumerateDrivers().empty());
    EXPECT_EQ(modifications, 0);
}

TEST_F(HardwarePanelTest, DeletingTheChosenDriverEmptiesDrv) {
    const std::string rdi = SampleDriver("SampleRDI");
    const std::string jdi = SampleDriver("SampleJDI");
    // Indices are counted for each kind separately, so these two become RDI 0 and JDI 0.
    registry.AddDriver(rdi, kRdiDriver);
    registry.AddDriver(jdi, kJdiDriver);
    debug->SetAttribute("Drv", ("(JDI 0),<" + jdi + ">").c_str());
    Open();
    ASSERT_EQ(panel->MarkedRow(), 1);  // RDI rows come first

    // A marked row that "Drv" does not name (the debugger may have written another path back):
    // deleting it leaves "Drv" as it is.
    panel->OnDriverClicked(0);
    // The click on row 0 wrote the RDI driver into "Drv". Putting the JDI text back makes the
    // marked row and "Drv" disagree.
    debug->SetAttribute("Drv", ("(JDI 0),<" + jdi + ">").c_str());
    Click(Panel::kDelete);
    EXPECT_EQ(Stored("Drv"), "(JDI 0),<" + jdi + ">");
    EXPECT_THAT(RowPaths(), ElementsAre(jdi));

    // The JDI driver has moved up to row 0. The click marks it and "Drv" names it, so this time
    // deleting it empties "Drv".
    panel->OnDriverClicked(0);
    Click(Panel::kDelete);
    EXPECT_EQ(Stored("Drv"), "");
    EXPECT_TRUE(panel->DriverRows().empty());
    EXPECT_EQ(panel->MarkedRow(), -1);
    EXPECT_EQ(Shown(), "无效驱动");
    EXPECT_TRUE(registry.EnumerateDrivers().empty());
    // Nothing is marked: delete does nothing more.
    Click(Panel::kDelete);
    EXPECT_EQ(Stored("Drv"), "");
}

TEST_F(HardwarePanelTest, TheStoredDriverIsChosenByKindIndexAndPath) {
    const std::string jdi = SampleDriver("SampleJDI");
    // No file is created at this path; it stands for a driver that was registered and later
    // removed.
    const std::string gone = host.folder + "\\gone.dll";
    const std::string other = CopyOf("SampleJDI", "other.dll");
    const std::string notes = host.folder + "\\notes.dll";
    // The file exists but cannot be loaded, which must look the same to the user as a missing one.
    ASSERT_TRUE(platform::WriteWholeFile(notes, "no library"));
    struct Case {
        const char* name;
        std::string registered;  // as JDI 0
        std::string drv;
        int marked;
        std::string shown;
    };
    // The row is marked when kind, index and path all agree with a registered driver, whatever the
    // state of the file. The text shown then depends on whether the library loads. If a stored
    // path matches no row, it is shown as not registered; if no driver can be read from "Drv", the
    // text is that of an invalid one.
    const Case cases[] = {
        {"registered and loadable", jdi, "(JDI 0),<" + jdi + ">", 0, jdi},
        {"the older round brackets", jdi, "(JDI 0),(" + jdi + ")", 0, jdi},
        {"the path in another case", jdi, "(JDI 0),<" + ToLowerCase(jdi) + ">", 0, jdi},
        {"registered, but gone from the disk", gone, "(JDI 0),<" + gone + ">", 0, "无效驱动"},
        {"registered, but no library", notes, "(JDI 0),<" + notes + ">", 0, "无效驱动"},
        // The index names another library now: the stored one is not registered.
        {"the index reused", other, "(JDI 0),<" + jdi + ">", -1, "未注册: " + jdi},
        {"another kind", jdi, "(RDI 0),<" + jdi + ">", -1, "未注册: " + jdi},
        {"another index", jdi, "(JDI 1),<" + jdi + ">", -1, "未注册: " + jdi},
        {"no driver", jdi, "(),<>", -1, "无效驱动"},
        {"junk", jdi, "junk", -1, "无效驱动"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the driver added next gets index 0 again.
        EmptyDriverKeys();
        // The registry takes paths whose file is missing or no library; judging the file is left
        // to the panel.
        registry.AddDriver(c.registered, kJdiDriver);
        debug->SetAttribute("Drv", c.drv.c_str());
        Reopen();
        EXPECT_EQ(panel->MarkedRow(), c.marked) << c.name;
        EXPECT_EQ(Shown(), c.shown) << c.name;
        // Showing writes nothing.
        EXPECT_EQ(Stored("Drv"), c.drv) << c.name;
    }
    // Covers all the openings above: showing a driver, even an invalid one, is no change.
    EXPECT_EQ(modifications, 0);
}

TEST_F(HardwarePanelTest, ADriverDeletedFromTheDiskShowsAsInvalid) {
    // A copy, because the test removes the file and the staged sample is needed by others.
    const std::string copy = CopyOf("SampleJDI", "j.dll");
    registry.AddDriver(copy, kJdiDriver);
    debug->SetAttribute("Drv", ("(JDI 0),<" + copy + ">").c_str());
    Open();
    EXPECT_EQ(Shown(), copy);
    ASSERT_TRUE(platform::RemoveFile(copy));
    Reopen();
    // The registration still matches "Drv", so the row stays marked; the text alone tells that the
    // file is gone.
    EXPECT_EQ(panel->MarkedRow(), 0);
    EXPECT_EQ(Shown(), "无效驱动");
    EXPECT_EQ(Stored("Drv"), "(JDI 0),<" + copy + ">");
}

TEST_F(HardwarePanelTest, AnotherProjectKeepsItsDriverWhenTheIndexIsReused) {
    // Both files hold the same library, so nothing but the path can tell the old driver from its
    // replacement.
    const std::string old = CopyOf("SampleRDI", "old.dll");
    const std::string replacement = SampleDriver("SampleRDI");
    registry.AddDriver(old, kRdiDriver);
    debug->SetAttribute("Drv", ("(RDI 0),<" + old + ">").c_str());
    // Elsewhere the user deletes the driver and adds another, which takes the freed index.
    ASSERT_TRUE(registry.RemoveDriver({old, kRdiDriver, 0}));
    // Index 0 is free again and goes to the replacement, so "(RDI 0)" in the project now points at
    // another path.
    ASSERT_EQ(registry.AddDriver(replacement, kRdiDriver), 0);
    Open();
    // Marking the row by kind and index alone would quietly switch this project to the
    // replacement.
    EXPECT_EQ(panel->MarkedRow(), -1);
    EXPECT_EQ(Shown(), "未注册: " + old);
    // Configure has no driver to work on.
    Click(Panel::kConfigure);
    // The stored text must outlast both the opening and the click, so the project finds its driver
    // again once it is registered.
    EXPECT_EQ(Stored("Drv"), "(RDI 0),<" + old + ">");
    EXPECT_TRUE(messages.empty());
}

TEST_F(HardwarePanelTest, WithoutARegistryNothingIsListedOrAdded) {
    // Set before Reopen, so the panel is built and opened without a registry.
    context.drivers = nullptr;
    Reopen();
    EXPECT_TRUE(panel->DriverRows().empty());
    const std::string rdi = SampleDriver("SampleRDI");
    // The file is a proper driver, so the message is about the registration and not about the
    // library.
    Add(rdi);
    EXPECT_THAT(messages, ElementsAre(rdi + " 无法登记到驱动注册表"));
    EXPECT_EQ(Stored("Drv"), "(),<>");
    EXPECT_EQ(modifications, 0);
}

TEST_F(HardwarePanelTest, RegistryValuesThatAreNoDriversAreNotListed) {
    // Of the four values, those named "0" and "5" are drivers. The one named "1" holds a number
    // instead of a path, and "name" is no index.
    const char* key = FindDriverKind(kAgdiDriver)->registryKey;
    ASSERT_TRUE(platform::WriteRegistryString(key, "0", "c:\\a0.dll"));
    ASSERT_TRUE(platform::WriteRegistryNumber(key, "1", 7));
    ASSERT_TRUE(platform::WriteRegistryString(key, "5", "c:\\a5.dll"));
    ASSERT_TRUE(platform::WriteRegistryString(key, "name", "c:\\named.dll"));
    Open();
    EXPECT_THAT(RowPaths(), UnorderedElementsAre("c:\\a0.dll", "c:\\a5.dll"));
    // The number's name is taken: the next driver gets 2.
    const std::string agdi = SampleDriver("SampleAGDI");
    // Index 0 is a driver and 1 is occupied by the number, so 2 is the first free name; taking 1
    // would overwrite a value that is not a driver.
    Add(agdi);
    EXPECT_THAT(registry.EnumerateDrivers(),
                ::testing::Contains(DriverEntry{agdi, kAgdiDriver, 2}));
}

TEST_F(HardwarePanelTest, OptionsAreWrittenAndAlwaysLoadingWarnsWithoutDebugInformation) {
    // The fields are run to main, always load, download and the script. The script stands in the
    // older round brackets, which are read here but replaced by angle brackets at the first write.
    debug->SetAttribute("hwSIM", "0,0,1,(c:\\s.ini)");
    // Debug information is off, which is the condition for the warning.
    output->SetAttribute("Debug", "0");
    Open();
    EXPECT_EQ(site.controls.Check(Panel::kRunToMain), kUnchecked);
    EXPECT_EQ(site.controls.Check(Panel::kDownload), kChecked);
    EXPECT_EQ(site.controls.Text(Panel::kScript), "c:\\s.ini");

    // The fake box does not change by itself: the test sets its state and then sends the click.
    site.controls.SetCheck(Panel::kRunToMain, kChecked);
    Click(Panel::kRunToMain);
    EXPECT_EQ(Stored("hwSIM"), "1,0,1,<c:\\s.ini>");
    // Debug information is already off here, but this option does not depend on it.
    EXPECT_TRUE(messages.empty());
    site.controls.SetCheck(Panel::kAlwaysLoad, kChecked);
    Click(Panel::kAlwaysLoad);
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<c:\\s.ini>");
    site.controls.SetCheck(Panel::kDownload, kUnchecked);
    Click(Panel::kDownload);
    site.controls.SetText(Panel::kScript, "d:\\t.ini");
    panel->OnCommand(Panel::kScript, ControlEvent::TextChanged);
    EXPECT_EQ(Stored("hwSIM"), "1,1,0,<d:\\t.ini>");
    // Four changes, one message: it came from checking the always-load box.
    EXPECT_THAT(messages, ElementsAre("输出页面未选中生成调试信息\n请确保编译参数中添加了生成调试"
                                      "信息选项，否则请选中输出页面生成调试信息选项"));
    // One for each of run to main, always load, download and the script.
    EXPECT_EQ(modifications, 4);

    // With debug information there is nothing to warn of.
    output->SetAttribute("Debug", "1");
    // Unchecked first, so that the second click turns the option on again, which is the step that
    // warned before.
    site.controls.SetCheck(Panel::kAlwaysLoad, kUnchecked);
    Click(Panel::kAlwaysLoad);
    site.controls.SetCheck(Panel::kAlwaysLoad, kChecked);
    Click(Panel::kAlwaysLoad);
    // The count includes the earlier warning, so 1 means that no further one came.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(HardwarePanelTest, TheScriptIsBrowsedForRelativeToTheProject) {
    Open();
    // The file lies below the project folder, so the folder's part of the path is replaced by a
    // dot and the project can be moved.
    AnswerFileDialogs({host.folder + "\\jtag\\board.hfc"});
    Click(Panel::kBrowse);
    EXPECT_EQ(site.controls.Text(Panel::kScript), ".\\jtag\\board.hfc");
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<.\\jtag\\board.hfc>");
    ASSERT_EQ(fileDialogs.size(), 1u);
    // The dialog is asked to insist on an existing file. The test does not create board.hfc, so
    // the panel takes the answer without looking for it.
    EXPECT_TRUE(fileDialogs[0].mustExist);
    EXPECT_EQ(modifications, 1);
}

// Adds what the configure and program buttons need: a registered RDI driver, a current device and
// earlier options in "SrvOpt". The driver is registered but not stored in "Drv", so a test has to
// click its row first. The configurator is not installed by SetUp, so that its absence can be
// tested too.
class DriverOperationPanelTest : public HardwarePanelTest {
protected:
    void SetUp() override {
        HardwarePanelTest::SetUp();
        rdi = SampleDriver("SampleRDI");
        registry.AddDriver(rdi, kRdiDriver);
        // A recognisable text, to see whether it reaches the configurator and whether it is
        // replaced.
        debug->SetAttribute("SrvOpt", "-old");
        info.device = &device;
    }

    // Whatever library is given is stored as SVexa.dll in the project folder, where the panel
    // looks for the configurator; a test can so install one that lacks the function.
    void InstallConfigurator(const std::string& library) {
        std::string bytes;
        ASSERT_TRUE(platform::ReadWholeFile(library, bytes)) << library;
        ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\SVexa.dll", bytes));
    }
    std::map<std::string, std::string> Recorded() const {
        std::string text;
        platform::ReadWholeFile(host.folder + "\\SVexa.txt", text);
        std::map<std::string, std::string> fields;
        std::size_t start = 0;
        // A line counts once its line feed is found, so text after the last one is dropped.
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            const std::string line = text.substr(start, end - start);
            // The first colon followed by a space ends the name, so the colon after a drive letter
            // stays in the value.
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos) {
                fields[line.substr(0, colon)] = line.substr(colon + 2);
            }
        }
        return fields;
    }

    std::string rdi;
    // A property list without entries, just the null that ends it.
    const char* const properties_[1] = {nullptr};
    const DeviceRecord device{"Vexa", "VX520", 0, properties_, 0, nullptr, "vexa"};
};

TEST_F(DriverOperationPanelTest, ConfigureAndProgramHandTheChosenDriverToTheConfigurator) {
    InstallConfigurator(StagedPath("SVexa.dll"));
    // The configurator is told the opposite, whether the target is little-endian, hence the "0"
    // below.
    configuration->SetAttribute("Big_endian", "1");
    Open();
    // A single registered driver is not chosen on opening, only when it is added, so the button
    // has nothing to work on.
    Click(Panel::kConfigure);  // no row chosen yet
    EXPECT_EQ(Stored("SrvOpt"), "-old");
    panel->OnDriverClicked(0);
    // The click on the row was itself a change, so later changes are counted from here.
    const int chosen = modifications;

    Click(Panel::kConfigure);
    EXPECT_EQ(Stored("SrvOpt"), "SVexa kind=0 mode=0");
    std::map<std::string, std::string> recorded = Recorded();
    EXPECT_EQ(recorded["driver"], rdi);
    // The configurator received the options stored before the click; its own text replaced them
    // afterwards.
    EXPECT_EQ(recorded["options"], "-old");
    EXPECT_EQ(recorded["device"], "VX520");
    // The project's name and the configuration's name, joined without a separator.
    EXPECT_EQ(recorded["project"], host.folder + "\\demoDebug.prj");
    EXPECT_EQ(recorded["little-endian"], "0");

    // Programming differs from configuring in the mode passed, 1 instead of 0, and its result is
    // stored in the same way.
    Click(Panel::kProgram);
    EXPECT_EQ(Stored("SrvOpt"), "SVexa kind=0 mode=1");
    // The options are handed on from one operation to the next: this one was given the result of
    // the configure click.
    EXPECT_EQ(Recorded()["options"], "SVexa kind=0 mode=0");
    // A double click on a row configures its driver, so the mode is 0 again.
    panel->OnDriverDoubleClicked(0);
    EXPECT_EQ(Stored("SrvOpt"), "SVexa kind=0 mode=0");
    panel->OnDriverDoubleClicked(3);  // below the rows
    // Configure, program and the first double click make three; the double click below the rows
    // adds nothing.
    EXPECT_EQ(modifications, chosen + 3);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DriverOperationPanelTest, WithoutAConfiguratorTheOptionsStay) {
    Open();
    panel->OnDriverClicked(0);
    // No SVexa.dll is in the project folder yet, so loading it fails.
    Click(Panel::kConfigure);
    InstallConfigurator(StagedPath("DevCat.dll"));  // a library without ConfigXDI
    Click(Panel::kProgram);
    EXPECT_EQ(Stored("SrvOpt"), "-old");
    ASSERT_EQ(messages.size(), 2u);
    // A missing library and one without the function are reported in the same words.
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_NE(messages[0].find("SVexa.dll"), std::string::npos);
    EXPECT_EQ(modifications, 1);  // the click on the row
}

TEST_F(DriverOperationPanelTest, ServerOptionsBeyond4095BytesAreRefusedAndTheStoredOnesStay) {
    InstallConfigurator(StagedPath("SVexa.dll"));
    Open();
    panel->OnDriverClicked(0);
    const int chosen = modifications;
    const std::string tooLong(4096, 'o');
    debug->SetAttribute("SrvOpt", tooLong.c_str());
    Click(Panel::kConfigure);
    EXPECT_EQ(Stored("SrvOpt"), tooLong);
    // What the configurator gives back without room for its end is not taken either.
    debug->SetAttribute("SrvOpt", "fill");
    Click(Panel::kProgram);
    EXPECT_EQ(Stored("SrvOpt"), "fill");
    EXPECT_THAT(
        messages,
        ElementsAre("服务器选项长度为4096字节，超过了4095字节的上限。\r\n原来的值保持不变。",
                    "服务器选项长度为4096字节，超过了4095字节的上限。\r\n原来的值保持不变。"));
    EXPECT_EQ(modifications, chosen);
    // At the limit they are handed over and taken.
    debug->SetAttribute("SrvOpt", std::string(4095, 'o').c_str());
    Click(Panel::kConfigure);
    EXPECT_EQ(Recorded()["options"], std::string(4095, 'o'));
    EXPECT_EQ(Stored("SrvOpt"), "SVexa kind=0 mode=0");
}

TEST_F(DriverOperationPanelTest, DefaultsForgetTheDriverAndItsOptions) {
    // Each field differs from its default, so the restored text cannot be a leftover.
    debug->SetAttribute("hwSIM", "0,0,0,<c:\\s.ini>");
    debug->SetAttribute("Drv", ("(RDI 0),<" + rdi + ">").c_str());
    Open();
    ASSERT_EQ(panel->MarkedRow(), 0);
    panel->RestoreDefaults();
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<>");
    // The text for no driver, not the empty string that deleting the chosen driver leaves.
    EXPECT_EQ(Stored("Drv"), "(),<>");
    EXPECT_EQ(Stored("SrvOpt"), "");
    EXPECT_EQ(panel->MarkedRow(), -1);
    EXPECT_EQ(Shown(), "无效驱动");
    // The controls must follow the attributes at once, without the panel being opened again.
    EXPECT_EQ(site.controls.Check(Panel::kRunToMain), kChecked);
    EXPECT_EQ(site.controls.Text(Panel::kScript), "");
}

}  // namespace
