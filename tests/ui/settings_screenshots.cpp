// Saves a picture of every page of the settings sheet in each of its modes, as MODE-PAGE.png in
// the folder named on the command line: the sheet is opened over a small project as the host
// opens it, and a robot shows each page in turn.
#include <cstdio>
#include <map>
#include <string>

#include "debug/driver_kinds.h"
#include "interface/device_catalogue.h"
#include "interface/plugin_interface.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "settings/debug_page.h"
#include "support/fake_host.h"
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

void Redraw(ui_test::SheetRobot& sheet) {
    RedrawWindow(sheet.Sheet(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    sheet.Settle();
}

// Opens element's sheet and saves each of its pages. The debug page is saved with each of its
// panels: the project starts with the simulator's, and the robot then moves to hardware debugging.
void SaveSheet(PluginInterface* table, ProjectElement* element, const std::string& folder,
               const std::string& mode) {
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
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(element);
    if (!robot.Acted()) {
        ++failed;
        std::fprintf(stderr, "the %s sheet did not open\n", mode.c_str());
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
    // Message boxes of the pages answer themselves.
    platform::SetDialogHook(
        [](const platform::DialogRequest&) { return platform::DialogAnswer{}; });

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

    SaveSheet(table, host.root, folder, "project");
    SaveSheet(table, group, folder, "group");
    SaveSheet(table, main, folder, "file");
    for (const DriverEntry& entry : registered) {
        drivers.RemoveDriver(entry);
    }
    std::printf("%d pictures saved, %d failed\n", saved, failed);
    return failed == 0 && saved > 0 ? 0 : 1;
}
