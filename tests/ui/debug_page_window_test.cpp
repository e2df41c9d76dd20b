// The debug page in real windows under Wine: the panel its frame shows, the hardware panel's
// driver list against the test prefix's real registry and the stand-in SVexa.dll, and the
// simulator's memory list with its context menu and in-place editors, driven through the
// windows' messages as a user would drive them.
#include <gmock/gmock.h>

#include <map>

#include "debug/driver_kinds.h"
#include "settings/debug_page.h"
#include "support/plugin_fixture.h"
#include "toolkit/list_view.h"
#include "toolkit/popup_menu.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::ElementsAre;
using ui_test::SheetRobot;

// Passed by address through the enumeration's LPARAM: id goes in, the window comes back in found.
// It stays null when no control has the id, and the callers hand that null on.
struct ControlSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK FindById(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    if (GetDlgCtrlID(window) == search->id) {
        // The first match wins, because returning FALSE ends the enumeration. EnumChildWindows
        // visits grandchildren too, so nothing here has to descend by itself.
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A control anywhere below root: the panels' controls are the page's grandchildren.
HWND FindControl(HWND root, int id) {
    ControlSearch search{id};
    EnumChildWindows(root, FindById, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A control of the panel that holds the control marker.
HWND PanelControl(HWND page, int marker, int id) {
    // The panel is reached through a control known to lie on it, and GetDlgItem then looks only at
    // that panel's direct children, so an equal id elsewhere on the page is not picked up. A
    // marker that isn't found gives a null panel and so a null result.
    HWND panel = GetParent(FindControl(page, marker));
    return panel != nullptr ? GetDlgItem(panel, id) : nullptr;
}

// Halves with integer division: a cell from 0 to 101 gives 50. The result is in the same
// coordinates as rect, here the list's client area, which is what the mouse messages expect.
POINT CenterOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Packs x into the low word and y into the high word, the layout in which mouse messages carry a
// client position.
LPARAM At(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

class DebugPageWindowTest : public PluginTest {
protected:
    // The order matters: the registry keys are emptied before the driver registry object is made,
    // so a test starts without drivers, and the project is opened before the sheet is shown. The
    // debug section is looked up last, for the tests to preset and read its attributes.
    void SetUp() override {
        PluginTest::SetUp();
        EmptyDriverKeys();
        TheApp().drivers.emplace();
        configuration = NewConfiguration("Debug");
        table->OpenProject(host.root, "Debug");
        debug = configuration->FindChild("VEXA_Debug");
    }
    void TearDown() override {
        // The menu hook of the memory list test refers to locals of the test body, which are gone
        // by now, so it must not outlive the test.
        toolkit::SetPopupMenuHook(nullptr);
        TheApp().drivers.reset();
        EmptyDriverKeys();
        PluginTest::TearDown();
    }

    // Values left by an earlier test would stay in the prefix's registry and shift the results:
    // the driver test counts on exactly one row and on index 0 for the driver it adds.
    static void EmptyDriverKeys() {
        for (const DriverKind& kind : kDriverKinds) {
            for (const platform::RegistryValue& value :
                 platform::ReadRegistryValues(kind.registryKey)) {
                platform::DeleteRegistryValue(kind.registryKey, value.name);
            }
        }
    }

    // The debug page, the sheet's last.
    static HWND ShowDebugPage(SheetRobot& sheet) {
        sheet.SelectTab(static_cast<int>(sheet.TabTexts().size()) - 1);
        return sheet.Page();
    }
    static void Click(SheetRobot& sheet, HWND button) {
        // BM_CLICK is sent, so the button has handled the click when the call returns; Settle then
        // covers whatever the click posted. The Add button can be clicked this way because the
        // dialog hook answers its file dialog.
        SendMessageA(button, BM_CLICK, 0, 0);
        sheet.Settle();
    }

    // The placeholder tells a missing attribute from one stored as empty, and avoids building a
    // string from a null pointer.
    std::string Stored(const char* key) const {
        const char* value = debug->GetAttribute(key);
        return value != nullptr ? value : "(absent)";
    }

    ProjectElement* configuration = nullptr;
    ProjectElement* debug = nullptr;
};

TEST_F(DebugPageWindowTest, HardwareDebuggingShowsTheHardwarePanel) {
    // Each flag starts at the opposite of what is expected below, so a script that never reached
    // its line fails the test instead of passing by luck.
    bool hardwareShown = false;
    bool simulatorShown = true;
    bool simulationEnabled = true;
    LRESULT hardwareChecked = BST_UNCHECKED;
    std::vector<std::string> tabs;
    // The robot has to exist before ShowSettings, which returns only after the script has closed
    // the sheet. The script stores what it sees in locals and the checks follow once the sheet is
    // gone.
    SheetRobot robot([&](SheetRobot& sheet) {
        tabs = sheet.TabTexts();
        HWND page = ShowDebugPage(sheet);
        // IsWindowVisible also needs every parent to be visible, so asking for one control tells
        // whether the whole panel is shown.
        hardwareShown = IsWindowVisible(FindControl(page, CHardwarePanel::kRunToMain));
        simulatorShown = IsWindowVisible(FindControl(page, CSimulatorPanel::kRunToMain));
        simulationEnabled = IsWindowEnabled(GetDlgItem(page, CDebugPage::kSimulation));
        hardwareChecked = SendMessageA(GetDlgItem(page, CDebugPage::kHardware), BM_GETCHECK, 0, 0);
        sheet.PressSheetButton(IDCANCEL);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 0);
    // Asserted first, since tabs is empty when the script did not run and back() on an empty
    // vector is undefined.
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(tabs.back(), "调试");
    EXPECT_TRUE(hardwareShown);
    EXPECT_FALSE(simulatorShown);
    EXPECT_FALSE(simulationEnabled);
    EXPECT_EQ(hardwareChecked, BST_CHECKED);
}

TEST_F(DebugPageWindowTest, ADriverAddedThroughTheFileDialogIsRegisteredShownAndConfigured) {
    const std::string rdi = StagedPath("drivers\\SampleRDI.dll");
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(StagedPath("SVexa.dll"), bytes));
    // The copy goes into host.folder, the same folder in which SVexa.txt is read back at the end.
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\SVexa.dll", bytes));
    const char* const properties[] = {nullptr};
    const DeviceRecord device{"Vexa", "VX300", 0, properties, 0, nullptr, "vexa"};
    // The pointer leads to a local of this test and is cleared again once the sheet has closed. It
    // is set before the sheet opens because the recorded text must name VX300.
    TheApp().hostInfo.device = &device;
    std::vector<platform::DialogRequest> fileDialogs;
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        platform::DialogAnswer answer;
        // A request to open a file is kept and answered with the RDI sample. Any other request is
        // a message whose text is collected, and the last check of the test expects none.
        if (request.kind != platform::DialogRequest::Kind::OpenFile) {
            messages.push_back(request.text);
        } else {
            fileDialogs.push_back(request);
            answer.path = rdi;
        }
        return answer;
    });

    int rows = -1;
    std::string rowKind;
    std::string rowPath;
    std::string shown;
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        Click(sheet, PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kAdd));
        toolkit::ListView list(
            PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kDriverList));
        // The row and the path field are read while the sheet is open, as the windows no longer
        // exist after OK.
        rows = list.RowCount();
        rowKind = list.CellText(0, 0);
        rowPath = list.CellText(0, 1);
        shown = ui_test::WindowText(
            PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kDriverPath));
        Click(sheet, PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kConfigure));
        sheet.PressSheetButton(IDOK);
    });
    // A sheet closed with OK returns 3 here, where the cancelled one in the first test returns 0.
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(robot.Acted());
    TheApp().hostInfo.device = nullptr;

    ASSERT_EQ(fileDialogs.size(), 1u);
    EXPECT_EQ(fileDialogs[0].filter, "Emulation Driver (*.dll)|*.dll|All Files (*.*)|*.*|");
    EXPECT_EQ(TargetDriverRegistry().EnumerateDrivers(),
              (std::vector<DriverEntry>{{rdi, kRdiDriver, 0}}));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(rowKind, "RDI");
    EXPECT_EQ(rowPath, rdi);
    EXPECT_EQ(shown, rdi);  // the only driver is chosen at once
    // The stored text joins the kind's name, the index from the registry entry above (0) and the
    // path in angle brackets.
    EXPECT_EQ(Stored("Drv"), "(RDI 0),<" + rdi + ">");
    EXPECT_EQ(Stored("SrvOpt"), "SVexa kind=0 mode=0");
    std::string recorded;
    ASSERT_TRUE(platform::ReadWholeFile(host.folder + "\\SVexa.txt", recorded));
    EXPECT_NE(recorded.find("driver: " + rdi + "\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("device: VX300\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("project: " + host.folder + "\\demoDebug.prj\n"), std::string::npos)
        << recorded;
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(DebugPageWindowTest, TheMemoryListAddsARowFromItsMenuAndCommitsItsCells) {
    // Set before the sheet opens, so the page starts on the simulator's panel. Without this
    // attribute the first test finds the hardware panel.
    debug->SetAttribute("DbgType", "0");
    std::vector<toolkit::PopupMenuItem> menu;
    // Stands in for the user's choice: it keeps the offered items for the checks below and returns
    // the ADD command as if that item had been picked.
    toolkit::SetPopupMenuHook([&](int menuId, const std::vector<toolkit::PopupMenuItem>& items) {
        EXPECT_EQ(menuId, CSimulatorPanel::kStorageMenu);
        menu = items;
        return CSimulatorPanel::kAddCommand;
    });

    bool simulatorShown = false;
    int rowsAfterMenu = -1;
    LRESULT typeChoice = -1;
    std::string type;
    std::string start;
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        HWND listWindow =
            PanelControl(page, CSimulatorPanel::kRunToMain, CSimulatorPanel::kStorageList);
        simulatorShown = IsWindowVisible(listWindow);
        toolkit::ListView list(listWindow);

        // A right click on the empty list.
        RECT client{};
        GetClientRect(listWindow, &client);
        // Ten pixels above the bottom edge, which is clear of the column header.
        const POINT empty{client.right / 2, client.bottom - 10};
        PostMessageA(listWindow, WM_RBUTTONDOWN, MK_RBUTTON, At(empty));
        PostMessageA(listWindow, WM_RBUTTONUP, 0, At(empty));
        sheet.Settle();
        rowsAfterMenu = list.RowCount();

        // The type list opens on the area's own type; leaving it changes nothing.
        PostMessageA(listWindow, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     At(CenterOf(list.CellRect(0, CStorageListCtrl::kTypeColumn))));
        sheet.Settle();
        HWND combo = FindWindowExA(listWindow, nullptr, WC_COMBOBOXA, nullptr);
        // Without a combo box the choice is -1, which fails the check for 1 below and spares
        // sending a message to a null window.
        typeChoice = combo != nullptr ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : -1;
        // A click on the size cell takes the focus from an open editor. The same point closes the
        // type list here and commits the start further down.
        const POINT size = CenterOf(list.CellRect(0, CStorageListCtrl::kSizeColumn));
        PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(size));
        PostMessageA(listWindow, WM_LBUTTONUP, 0, At(size));
        sheet.Settle();
        type = list.CellText(0, CStorageListCtrl::kTypeColumn);

        // The start typed in place, committed when the focus moves on.
        PostMessageA(listWindow, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     At(CenterOf(list.CellRect(0, CStorageListCtrl::kStartColumn))));
        sheet.Settle();
        HWND edit = FindWindowExA(listWindow, nullptr, WC_EDITA, nullptr);
        // When no editor opened, nothing is typed; the script still goes on to close the sheet,
        // and the check of start reports the failure.
        if (edit != nullptr) {
            SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("1000"));
        }
        PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(size));
        PostMessageA(listWindow, WM_LBUTTONUP, 0, At(size));
        sheet.Settle();
        start = list.CellText(0, CStorageListCtrl::kStartColumn);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(simulatorShown);
    // Asserted because the lines below index both items.
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].text, "DELETE");
    EXPECT_FALSE(menu[0].enabled);  // no row to delete yet
    EXPECT_EQ(menu[1].text, "ADD");
    EXPECT_TRUE(menu[1].enabled);
    EXPECT_EQ(rowsAfterMenu, 1);
    EXPECT_EQ(typeChoice, 1);  // "ROM", the new area's type
    EXPECT_EQ(type, "ROM");
    // The digits are read as hexadecimal without a prefix: "1000" becomes 0x1000 in the cell and
    // 0x00001000, padded to eight digits, in the stored attribute.
    EXPECT_EQ(start, "0x1000");
    // Only the start was edited; the other fields are those the new row came with, which shows
    // that opening and leaving the type list changed nothing.
    EXPECT_EQ(Stored("SfMem"), "(0,0x00001000,0x00008000,c:\\Data.bin,1)");
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(DebugPageWindowTest, AStartBeyond32BitsIsRefusedAndItsEditorStaysWithTheTextSelected) {
    debug->SetAttribute("DbgType", "0");
    debug->SetAttribute("SfMem", "(0,0x20000000,0x00008000,c:\\Data.bin,1)");
    bool editorShown = false;
    bool editorFocused = false;
    bool allSelected = false;
    std::string editorText;
    std::string start;
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        HWND listWindow =
            PanelControl(page, CSimulatorPanel::kRunToMain, CSimulatorPanel::kStorageList);
        toolkit::ListView list(listWindow);
        const POINT size = CenterOf(list.CellRect(0, CStorageListCtrl::kSizeColumn));
        PostMessageA(listWindow, WM_LBUTTONDBLCLK, MK_LBUTTON,
                     At(CenterOf(list.CellRect(0, CStorageListCtrl::kStartColumn))));
        sheet.Settle();
        HWND edit = FindWindowExA(listWindow, nullptr, WC_EDITA, nullptr);
        ASSERT_NE(edit, nullptr);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("100000000"));
        // A click on another cell takes the focus from the editor.
        PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(size));
        PostMessageA(listWindow, WM_LBUTTONUP, 0, At(size));
        sheet.Settle();
        editorShown = IsWindowVisible(edit) != FALSE;
        editorFocused = sheet.Focused() == edit;
        editorText = ui_test::WindowText(edit);
        DWORD from = 1;
        DWORD to = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                     reinterpret_cast<LPARAM>(&to));
        allSelected = from == 0 && to == editorText.size();
        // Corrected, it is taken when the focus moves on.
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0x20001000"));
        PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, At(size));
        PostMessageA(listWindow, WM_LBUTTONUP, 0, At(size));
        sheet.Settle();
        start = list.CellText(0, CStorageListCtrl::kStartColumn);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(editorShown);
    EXPECT_TRUE(editorFocused);
    EXPECT_TRUE(allSelected);
    EXPECT_EQ(editorText, "100000000");
    EXPECT_THAT(
        messages,
        ElementsAre("存储配置第1行的StartAdress输入错误：\"100000000\"\r\n请输入十六进制数，"
                    "可以0x开头(如0x20000000或8000)，不超过32位(最大0xFFFFFFFF)。\r\n"
                    "原来的值保持不变。"));
    EXPECT_EQ(start, "0x20001000");
    EXPECT_EQ(Stored("SfMem"), "(0,0x20001000,0x00008000,c:\\Data.bin,1)");
}

TEST_F(DebugPageWindowTest, ADriverAddedTwiceIsRegisteredOnceAndChosen) {
    const std::string rdi = StagedPath("drivers\\SampleRDI.dll");
    const std::string jdi = StagedPath("drivers\\SampleJDI.dll");
    std::vector<std::string> answers = {rdi, jdi, rdi};
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        platform::DialogAnswer answer;
        if (request.kind != platform::DialogRequest::Kind::OpenFile) {
            messages.push_back(request.text);
        } else if (!answers.empty()) {
            answer.path = answers.front();
            answers.erase(answers.begin());
        }
        return answer;
    });
    int rows = -1;
    std::string shown;
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        HWND add = PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kAdd);
        Click(sheet, add);
        Click(sheet, add);
        // The JDI driver is chosen; adding the RDI one again chooses it back.
        toolkit::ListView list(
            PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kDriverList));
        Click(sheet, add);
        rows = list.RowCount();
        shown = ui_test::WindowText(
            PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kDriverPath));
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 3);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(TargetDriverRegistry().EnumerateDrivers().size(), 2u);
    EXPECT_EQ(shown, rdi);
    EXPECT_EQ(Stored("Drv"), "(RDI 0),<" + rdi + ">");
    EXPECT_THAT(messages, ElementsAre());
}

TEST_F(DebugPageWindowTest, ServerOptionsBeyondTheLimitAreRefusedAndStay) {
    const std::string rdi = StagedPath("drivers\\SampleRDI.dll");
    std::string bytes;
    ASSERT_TRUE(platform::ReadWholeFile(StagedPath("SVexa.dll"), bytes));
    ASSERT_TRUE(platform::WriteWholeFile(host.folder + "\\SVexa.dll", bytes));
    TheApp().drivers->AddDriver(rdi, kRdiDriver);
    debug->SetAttribute("Drv", ("(RDI 0),<" + rdi + ">").c_str());
    const std::string tooLong(4096, 'o');
    debug->SetAttribute("SrvOpt", tooLong.c_str());
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        Click(sheet, PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kConfigure));
        sheet.PressSheetButton(IDOK);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_THAT(messages, ElementsAre("服务器选项长度为4096字节，超过了4095字节的上限。\r\n"
                                      "原来的值保持不变。"));
    EXPECT_EQ(Stored("SrvOpt"), tooLong);
    EXPECT_FALSE(platform::PathExists(host.folder + "\\SVexa.txt"));  // not called
}

TEST_F(DebugPageWindowTest, AnInitialisationScriptWithAnAngleBracketIsRefused) {
    debug->SetAttribute("hwSIM", "1,1,1,<.\\jtag\\board.ini>");
    bool refocused = false;
    bool openAfterOk = false;
    SheetRobot robot([&](SheetRobot& sheet) {
        HWND page = ShowDebugPage(sheet);
        HWND script = PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kScript);
        sheet.TypeAndTabAway(script, ".\\a>b.ini");
        refocused = sheet.Focused() == script && SheetRobot::AllSelected(script);
        sheet.PressSheetButton(IDOK);
        openAfterOk = sheet.SheetOpen();
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(refocused);
    EXPECT_TRUE(openAfterOk);
    const std::string message =
        "初始化脚本文件含有路径中不能使用的字符：\">\"\r\n原来的值保持不变。";
    EXPECT_THAT(messages, ElementsAre(message, message));
    EXPECT_EQ(Stored("hwSIM"), "1,1,1,<.\\jtag\\board.ini>");
}

}  // namespace
