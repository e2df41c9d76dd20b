// The mnemonics ("&A") of every dialog template: within what the user sees at one time, no
// letter means two controls. A page shares the sheet's buttons (Apply is "&A"), and the debug
// page's panels share the page. Alt and the letter then reach the one control.
#include <cctype>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "settings/list_page.h"
#include "support/plugin_fixture.h"
#include "toolkit/module.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::IsEmpty;
using ui_test::SheetRobot;

// The mnemonic of a control's text, upper-cased; 0 for none ("&&" is an ampersand).
char MnemonicOf(const std::string& text) {
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '&') {
            if (text[at + 1] == '&') {
                ++at;
                continue;
            }
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
        }
    }
    return 0;
}

// Each mnemonic among the children of window, with the texts that use it.
using Mnemonics = std::map<char, std::vector<std::string>>;

void AddMnemonics(HWND window, Mnemonics& found) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = "";
        GetClassNameA(child, name, sizeof name);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        const bool noPrefix = lstrcmpiA(name, "Static") == 0 && (style & SS_NOPREFIX) != 0;
        const bool text = lstrcmpiA(name, "Button") == 0 || lstrcmpiA(name, "Static") == 0;
        const std::string caption = ui_test::WindowText(child);
        if (text && !noPrefix) {
            if (const char letter = MnemonicOf(caption)) {
                found[letter].push_back(caption);
            }
        }
    }
}

// The letters that more than one text uses.
std::vector<std::string> Clashes(const Mnemonics& found, const std::string& where) {
    std::vector<std::string> clashes;
    for (const auto& [letter, texts] : found) {
        if (texts.size() > 1) {
            std::string line = where + ": &" + std::string(1, letter) + " in";
            for (const std::string& text : texts) {
                line += " \"" + text + "\"";
            }
            clashes.push_back(line);
        }
    }
    return clashes;
}

INT_PTR CALLBACK QuietProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

BOOL CALLBACK AddTemplate(HMODULE, LPCSTR, LPSTR name, LONG_PTR list) {
    if (IS_INTRESOURCE(name)) {
        reinterpret_cast<std::vector<int>*>(list)->push_back(
            static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    }
    return TRUE;
}

using MnemonicsTest = PluginTest;

TEST_F(MnemonicsTest, NoLetterMeansTwoControlsOnAPageWithTheSheetsButtonsOrInADialog) {
    // The sheet's own buttons, as the system's property sheet labels them.
    NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    Mnemonics sheetButtons;
    SheetRobot robot([&](SheetRobot& sheet) {
        AddMnemonics(sheet.Sheet(), sheetButtons);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    ASSERT_EQ(sheetButtons.count('A'), 1u) << "the Apply button's mnemonic";

    std::vector<int> templates;
    EnumResourceNamesA(toolkit::ResourceModule(), MAKEINTRESOURCEA(5) /* RT_DIALOG */, AddTemplate,
                       reinterpret_cast<LONG_PTR>(&templates));
    // The debug page's panels are shown inside it; the path list editor is a dialog of its own.
    const std::map<int, int> insideOf = {{1020, 1024}, {1039, 1024}};
    const std::set<int> dialogs = {1080, 9001};
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    std::map<int, Mnemonics> shown;
    for (int id : templates) {
        HWND window = CreateDialogParamA(toolkit::ResourceModule(), MAKEINTRESOURCEA(id), parent,
                                         QuietProcedure, 0);
        ASSERT_NE(window, nullptr) << id;
        const auto panel = insideOf.find(id);
        const int group = panel != insideOf.end() ? panel->second : id;
        AddMnemonics(window, shown[group]);
        DestroyWindow(window);
    }
    DestroyWindow(parent);
    EXPECT_GE(shown.size(), 11u);
    std::vector<std::string> clashes;
    for (auto& [id, found] : shown) {
        if (dialogs.count(id) == 0) {
            for (const auto& [letter, texts] : sheetButtons) {
                found[letter].insert(found[letter].end(), texts.begin(), texts.end());
            }
        }
        const std::vector<std::string> more = Clashes(found, "template " + std::to_string(id));
        clashes.insert(clashes.end(), more.begin(), more.end());
    }
    EXPECT_THAT(clashes, IsEmpty());
}

// Alt and a page's letter reach the page's control and apply nothing.
TEST_F(MnemonicsTest, AltAndTheAssemblerListingsLetterTogglesItAndAppliesNothing) {
    ProjectElement* debug = NewConfiguration("Debug");
    table->OpenProject(host.root, "Debug");
    const std::string before = debug->FindChild("VEXA_AsmParam")->GetAttribute("List");
    int checked = -1;
    bool applied = false;
    SheetRobot robot([&](SheetRobot& sheet) {
        const std::vector<std::string> tabs = sheet.TabTexts();
        auto found = std::find(tabs.begin(), tabs.end(), "列表");
        ASSERT_NE(found, tabs.end());
        sheet.SelectTab(static_cast<int>(found - tabs.begin()));
        HWND box = sheet.Control(CListPage::kAssembler);
        const int was = static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0));
        SetFocus(sheet.Control(CListPage::kFolder));
        const char letter = MnemonicOf(ui_test::WindowText(box));
        const HWND focus = sheet.Control(CListPage::kFolder);
        PostMessageA(focus, WM_SYSKEYDOWN, VK_MENU, 1u << 29);
        PostMessageA(focus, WM_SYSCHAR, static_cast<WPARAM>(std::tolower(letter)), 1u << 29);
        PostMessageA(focus, WM_KEYUP, VK_MENU, 1u | (3u << 30));
        ui_test::DrainPostedMessages(sheet.Sheet());
        checked = static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0)) == was ? 0 : 1;
        // An apply would have stored the box and disabled the Apply button again.
        applied = std::string(debug->FindChild("VEXA_AsmParam")->GetAttribute("List")) != before ||
                  IsWindowEnabled(GetDlgItem(sheet.Sheet(), SheetRobot::kApplyButton)) == FALSE;
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(checked, 1) << "the box changed";
    EXPECT_FALSE(applied);
}

}  // namespace
