// Saves a picture of every page of the settings sheet in each of its modes, as MODE-PAGE.png in
// the folder named on the command line: the sheet is opened over a small project as the host
// opens it, and a robot shows each page in turn.
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "config/host_services.h"
#include "debug/driver_kinds.h"
#include "interface/device_catalogue.h"
#include "interface/plugin_interface.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "settings/compiler_page.h"
#include "settings/debug_page.h"
#include "settings/hardware_panel.h"
#include "settings/linker_page.h"
#include "settings/output_page.h"
#include "settings/path_list_dialog.h"
#include "settings/simulator_panel.h"
#include "settings/target_page.h"
#include "support/fake_host.h"
#include "toolkit/list_view.h"
#include "ui/path_list_robot.h"
#include "ui/sheet_robot.h"
#include "ui/window_picture.h"

namespace {

// The file name part of each tab.
const std::map<std::string, std::string> kPageNames = {
    {"选择CPU", "device"}, {"目标设备", "target"},  {"输出", "output"},   {"列表", "listing"},
    {"用户", "user"},      {"C/C++", "c-compiler"}, {"ASM", "assembler"}, {"连接", "linker"},
    {"调试", "debug"},     {"属性", "properties"},
};

int saved = 0;
int failed = 0;

void Save(HWND window, const std::string& folder, const std::string& name) {
    const std::string path = folder + "\\" + name + ".png";
    if (ui_test::SaveWindowPicture(window, path)) {
        ++saved;
        std::printf("%s\n", path.c_str());
    } else {
        ++failed;
        std::fprintf(stderr, "could not save %s\n", path.c_str());
    }
}

// Opens the path list editor with the button buttonId of the page with the tab text tab, and saves
// it with its second entry open for editing.
void SavePathListEditor(ui_test::SheetRobot& sheet, const std::string& folder, const char* tab,
                        int buttonId, const char* title, const std::string& name) {
    const std::vector<std::string> tabs = sheet.TabTexts();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] == tab) {
            sheet.SelectTab(static_cast<int>(i));
        }
    }
    // Posted: the editor runs modally inside the click.
    PostMessageA(sheet.Control(buttonId), BM_CLICK, 0, 0);
    HWND dialog = ui_test::WaitForDialog(GetWindowThreadProcessId(sheet.Sheet(), nullptr), title);
    if (dialog == nullptr) {
        ++failed;
        std::fprintf(stderr, "the path list editor of %s did not open\n", tab);
        return;
    }
    ui_test::PathListRobot editor(dialog);
    SendMessageA(editor.List(), LB_SETCURSEL, 1, 0);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(CPathListDlg::kList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(editor.List()));
    editor.Key(editor.List(), VK_F2);
    RedrawWindow(dialog, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    editor.Settle();
    Save(dialog, folder, name);
    editor.Key(editor.Editor(), VK_ESCAPE);
    editor.Close();
    sheet.Settle();
}

void Redraw(ui_test::SheetRobot& sheet);

// The message boxes of the pages answer themselves, except while an error message is pictured.
void AnswerMessageBoxes() {
    platform::SetDialogHook(
        [](const platform::DialogRequest&) { return platform::DialogAnswer{}; });
}

// Runs act, which leads to a message box; the box is saved over the sheet as error-NAME.png and
// closed.
void SaveMessage(ui_test::SheetRobot& sheet, const std::string& folder, const std::string& name,
                 const std::function<void()>& act) {
    platform::SetDialogHook(nullptr);  // a real message box
    act();
    HWND box =
        ui_test::WaitForDialog(GetWindowThreadProcessId(sheet.Sheet(), nullptr), kMessageCaption);
    AnswerMessageBoxes();
    if (box == nullptr) {
        ++failed;
        std::fprintf(stderr, "no message for %s\n", name.c_str());
        return;
    }
    RedrawWindow(box, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(300);
    const std::string path = folder + "\\error-" + name + ".png";
    if (ui_test::SaveWindowsPicture(sheet.Sheet(), box, path)) {
        ++saved;
        std::printf("%s\n", path.c_str());
    } else {
        ++failed;
        std::fprintf(stderr, "could not save %s\n", path.c_str());
    }
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    sheet.Settle();
}

// Types text into edit and tabs away; the message that refuses it is saved, and the edit then
// gets correction.
void SaveRefusal(ui_test::SheetRobot& sheet, const std::string& folder, const std::string& name,
                 HWND edit, const std::string& text, const std::string& correction) {
    SaveMessage(sheet, folder, name, [&] {
        PostMessageA(sheet.Sheet(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
        SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        PostMessageA(edit, WM_KEYDOWN, VK_TAB, 1);
        PostMessageA(edit, WM_KEYUP, VK_TAB, 1 | (3u << 30));
    });
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(correction.c_str()));
    sheet.Settle();
}

struct ControlSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK FindById(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<ControlSearch*>(parameter);
    if (GetDlgCtrlID(window) == search->id) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// A control of the debug page's panel that holds the control marker.
HWND PanelControl(HWND page, int marker, int id) {
    ControlSearch search{marker};
    EnumChildWindows(page, FindById, reinterpret_cast<LPARAM>(&search));
    HWND panel = search.found != nullptr ? GetParent(search.found) : nullptr;
    return panel != nullptr ? GetDlgItem(panel, id) : nullptr;
}

// The messages that refuse typed values, one picture each; the debug page shows its hardware
// panel by now.
void SaveRefusals(ui_test::SheetRobot& sheet, const std::string& folder) {
    sheet.ShowTab("目标设备");
    SaveRefusal(sheet, folder, "target-clock", sheet.Control(CTargetPage::kClock), "-5", "40");
    SaveRefusal(sheet, folder, "target-region-start", sheet.Control(CTargetPage::kRegions[8].start),
                "99999999999", "0x20000000");
    sheet.ShowTab("输出");
    SaveRefusal(sheet, folder, "output-name", sheet.Control(COutputPage::kName), "bad:na/me*?\"<>|",
                "app");
    sheet.ShowTab("连接");
    SaveRefusal(sheet, folder, "linker-address", sheet.Control(CLinkerPage::kDataAddress),
                "99999999999", "0x20000000");
    SaveRefusal(sheet, folder, "linker-entry", sheet.Control(CLinkerPage::kEntry), "main 入口",
                "main");
    SaveRefusal(sheet, folder, "linker-script", sheet.Control(CLinkerPage::kScript), ".\\a>b.ld",
                "");
    sheet.ShowTab("调试");
    HWND page = sheet.Page();
    SaveRefusal(sheet, folder, "debug-hardware-script",
                PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kScript),
                ".\\jtag>board.ini", ".\\jtag\\board.ini");
    // The project's server options are longer than the configurator's field.
    HWND configure = PanelControl(page, CHardwarePanel::kRunToMain, CHardwarePanel::kConfigure);
    SaveMessage(sheet, folder, "debug-server-options",
                [&] { PostMessageA(configure, BM_CLICK, 0, 0); });
}

// The simulator's memory list refuses a start beyond 32 bits.
void SaveMemoryRefusal(ui_test::SheetRobot& sheet, const std::string& folder) {
    sheet.ShowTab("调试");
    HWND listWindow =
        PanelControl(sheet.Page(), CSimulatorPanel::kRunToMain, CSimulatorPanel::kStorageList);
    toolkit::ListView list(listWindow);
    auto at = [&](int column) {
        const RECT cell = list.CellRect(0, column);
        return MAKELPARAM((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    PostMessageA(listWindow, WM_LBUTTONDBLCLK, MK_LBUTTON, at(CStorageListCtrl::kStartColumn));
    sheet.Settle();
    HWND edit = FindWindowExA(listWindow, nullptr, WC_EDITA, nullptr);
    if (edit == nullptr) {
        ++failed;
        std::fprintf(stderr, "the memory list's editor did not open\n");
        return;
    }
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("100000000"));
    SaveMessage(sheet, folder, "debug-memory-start", [&] {
        PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, at(CStorageListCtrl::kSizeColumn));
        PostMessageA(listWindow, WM_LBUTTONUP, 0, at(CStorageListCtrl::kSizeColumn));
    });
    Redraw(sheet);
    Save(sheet.Sheet(), folder, "error-debug-memory-start-refocused");
    // Corrected, the start is taken when the focus moves on.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0x20000000"));
    PostMessageA(listWindow, WM_LBUTTONDOWN, MK_LBUTTON, at(CStorageListCtrl::kSizeColumn));
    PostMessageA(listWindow, WM_LBUTTONUP, 0, at(CStorageListCtrl::kSizeColumn));
    sheet.Settle();
}

// Puts text on the clipboard as Unicode and posts its paste into an edit.
void PostPaste(HWND edit, const std::wstring& text) {
    if (OpenClipboard(edit)) {
        EmptyClipboard();
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
            std::memcpy(GlobalLock(memory), text.c_str(), bytes);
            GlobalUnlock(memory);
            SetClipboardData(CF_UNICODETEXT, memory);
        }
        CloseClipboard();
    }
    PostMessageA(edit, EM_SETSEL, 0, -1);
    PostMessageA(edit, WM_PASTE, 0, 0);
}

// The messages of the fields that refuse what is typed into them.
void SaveErrorMessages(ui_test::SheetRobot& sheet, const std::string& folder) {
    sheet.ShowTab("C/C++");
    SaveMessage(sheet, folder, "define-refused",
                [&] { PostPaste(sheet.Control(CCParamPage::kIds.define), L"A=1;B-2"); });
    SaveMessage(sheet, folder, "character-refused",
                [&] { PostPaste(sheet.Control(CCParamPage::kIds.misc), L"-DX\u00D0Y"); });
    sheet.ShowTab("目标设备");
    SendMessageA(sheet.Control(CTargetPage::kRegions[8].start), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("0x2000000g"));
    sheet.Settle();
    SaveMessage(sheet, folder, "target-field",
                [&] { PostMessageA(sheet.Sheet(), PSM_SETCURSEL, 0, 0); });
    Redraw(sheet);
    Save(sheet.Sheet(), folder, "project-target-field-in-error");
    SendMessageA(sheet.Control(CTargetPage::kRegions[8].start), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>("0x20000000"));
    sheet.Settle();
}

void Redraw(ui_test::SheetRobot& sheet) {
    RedrawWindow(sheet.Sheet(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    sheet.Settle();
}

// Opens element's sheet and saves each of its pages. The debug page is saved with each of its
// panels: the project starts with the simulator's, and the robot then moves to hardware debugging.
// Then more saves what else shows.
void SaveSheet(PluginInterface* table, ProjectElement* element, const std::string& folder,
               const std::string& mode,
               const std::function<void(ui_test::SheetRobot&)>& more = nullptr) {
    ui_test::SheetRobot robot([&](ui_test::SheetRobot& sheet) {
        const std::vector<std::string> tabs = sheet.TabTexts();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            sheet.SelectTab(static_cast<int>(i));
            Redraw(sheet);
            auto name = kPageNames.find(tabs[i]);
            const std::string page =
                mode + "-" + (name != kPageNames.end() ? name->second : std::to_string(i));
            if (tabs[i] != "调试") {
                Save(sheet.Sheet(), folder, page);
                continue;
            }
            Save(sheet.Sheet(), folder, page + "-simulator");
            sheet.Click(CDebugPage::kHardware);
            Redraw(sheet);
            Save(sheet.Sheet(), folder, page + "-hardware");
        }
        if (more) {
            more(sheet);
        }
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(element);
    if (!robot.Acted()) {
        ++failed;
        std::fprintf(stderr, "the %s sheet did not open\n", mode.c_str());
    }
}

// The project's sheet on a 640x480 screen, where it is made lower: the target page at its top,
// and scrolled to the Makefile's check box by the focus; the debug page with its panel.
void SaveSmallScreen(PluginInterface* table, ProjectElement* root, const std::string& folder) {
    RECT before{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &before, 0);
    RECT small{0, 0, 640, 450};
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &small, 0);
    ui_test::SheetRobot robot([&](ui_test::SheetRobot& sheet) {
        sheet.ShowTab("目标设备");
        Redraw(sheet);
        Save(sheet.Sheet(), folder, "small-screen-target");
        sheet.Focus(CTargetPage::kExternalMake);
        Redraw(sheet);
        Save(sheet.Sheet(), folder, "small-screen-target-scrolled");
        sheet.ShowTab("调试");
        Redraw(sheet);
        Save(sheet.Sheet(), folder, "small-screen-debug");
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(root);
    SystemParametersInfoA(SPI_SETWORKAREA, 0, &before, 0);
    if (!robot.Acted()) {
        ++failed;
        std::fprintf(stderr, "the sheet did not open on the small screen\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: settings_screenshots FOLDER\n");
        return 2;
    }
    const std::string folder = platform::FullPath(platform::HostPath(argv[1]));
    platform::MakeFolder(folder);
    AnswerMessageBoxes();

    PluginInterface* table = FillInterface();
    FakeHost host(table);
    HostInfo info = host.Info();
    info.toolchainName = "Vexa GCC";
    // The device the project was made for, from the catalogue beside this program.
    platform::LibraryHandle catalogue = platform::OpenLibrary(
        std::string(platform::FolderOf(platform::ExecutablePath())) + "\\" + kCatalogueFileName);
    if (catalogue != nullptr) {
        if (auto find = reinterpret_cast<DevCatFindDeviceFunction>(
                platform::FindSymbol(catalogue, kDevCatFindDevice))) {
            info.device = find("VX300");
        }
    }
    table->Init(&info);
    ProjectElement* debug = host.AddConfiguration("Debug");
    table->ElementCreated(debug);
    debug->SetAttribute("XRAM", "1,0x20000000,0x00008000,0#0,0,0,0#0,0,0,0");
    ProjectElement* group = host.AddGroup("Sources");
    platform::MakeFolder(host.folder + "\\src");
    platform::WriteWholeFile(host.folder + "\\src\\main.c", "int main(void) { return 0; }\n");
    ProjectElement* main = host.AddFile(".\\src\\main.c", group);
    table->ElementCreated(main);
    ProjectElement* start = host.AddFile(".\\src\\start.s", group);
    table->ElementCreated(start);
    // Some settings, so that the fields and the previews show text.
    debug->FindChild("VEXA_CParam")->SetAttribute("Def", "USE_CLK _PLLCON");
    debug->FindChild("VEXA_CParam")
        ->SetAttribute("Inc", ".\\inc|.\\drivers\\include|.\\第三方\\include|");
    debug->FindChild("VEXA_Linker")->SetAttribute("Lib", ".\\lib\\libring.a|.\\lib\\libdsp.a|");
    table->OpenProject(host.root, "Debug");

    // The debug page's lists with rows: simulated memory areas, and drivers registered in the
    // prefix's registry for as long as the pictures take, the RDI driver chosen.
    ProjectElement* debugSection = debug->FindChild("VEXA_Debug");
    debugSection->SetAttribute("DbgType", "0");
    debugSection->SetAttribute("sfSIM", "1,0,<.\\sim\\board.ini>,<>");
    debugSection->SetAttribute("SfMem",
                               "(0,0x00000000,0x00040000,.\\Debug\\boot.bin,1)"
                               "(1,0x20000000,0x00008000,,1)"
                               "(1,0x60000000,0x00100000,c:\\Data.bin,1)");
    debugSection->SetAttribute("hwSIM", "1,1,1,<.\\jtag\\board.ini>");
    debugSection->SetAttribute("SrvOpt", std::string(4096, 'o').c_str());
    TargetDriverRegistry& drivers = TheApp().drivers.emplace();
    std::vector<DriverEntry> registered;
    for (auto [name, kind] : {std::pair{"SampleRDI", kRdiDriver},
                              {"SampleAGDI", kAgdiDriver},
                              {"SampleJDI", kJdiDriver}}) {
        const std::string path = StagedPath("drivers\\" + std::string(name) + ".dll");
        const int index = drivers.AddDriver(path, kind);
        registered.push_back({path, kind, index});
        if (kind == kRdiDriver) {
            debugSection->SetAttribute(
                "Drv", ("(RDI " + std::to_string(index) + "),<" + path + ">").c_str());
        }
    }

    SaveSheet(table, host.root, folder, "project", [&](ui_test::SheetRobot& sheet) {
        SavePathListEditor(sheet, folder, "C/C++", CCParamPage::kIds.includeButton,
                           CSourceParamPage::kIncludeEditorTitle, "project-c-compiler-pathlist");
        SavePathListEditor(sheet, folder, "连接", CLinkerPage::kEditLibraryFiles,
                           CLinkerPage::kLibraryFilesTitle, "project-linker-pathlist");
        SaveRefusals(sheet, folder);
        SaveErrorMessages(sheet, folder);
    });
    // A second sheet over the project, whose debug page shows the simulator again.
    ui_test::SheetRobot memory([&](ui_test::SheetRobot& sheet) {
        SaveMemoryRefusal(sheet, folder);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    if (!memory.Acted()) {
        ++failed;
        std::fprintf(stderr, "the project sheet did not open again\n");
    }
    SaveSmallScreen(table, host.root, folder);
    SaveSheet(table, group, folder, "group");
    SaveSheet(table, main, folder, "file");
    SaveSheet(table, start, folder, "asm-file");
    for (const DriverEntry& entry : registered) {
        drivers.RemoveDriver(entry);
    }
    std::printf("%d pictures saved, %d failed\n", saved, failed);
    return failed == 0 && saved > 0 ? 0 : 1;
}
