// The mnemonics ("&A") of every dialog template: every control that the user reaches by its
// text has one, and within what the user sees at one time, no letter means two controls. A page
// shares the sheet's buttons (Apply is "&A"), and the debug page's panels share the page. Alt and
// the letter then reach the one control: the real keys in the real sheet show it.
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "config/settings_keys.h"
#include "settings/linker_page.h"
#include "settings/list_page.h"
#include "settings/target_page.h"
#include "support/plugin_fixture.h"
#include "toolkit/module.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::IsEmpty;
using ::testing::StartsWith;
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

// The dialog templates of the resources: the plug-in's, and this program's own from 9000 on.
std::vector<int> Templates() {
    std::vector<int> templates;
    EnumResourceNamesA(toolkit::ResourceModule(), MAKEINTRESOURCEA(5) /* RT_DIALOG */, AddTemplate,
                       reinterpret_cast<LONG_PTR>(&templates));
    return templates;
}
constexpr int kFirstTestTemplate = 9000;

std::string ClassOf(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

// A control that takes typed or chosen input and has no text of its own to name it.
bool IsInput(HWND window) {
    const std::string name = ClassOf(window);
    for (const char* input : {"Edit", "ComboBox", "ListBox", WC_TREEVIEWA, WC_LISTVIEWA}) {
        if (lstrcmpiA(name.c_str(), input) == 0) {
            return true;
        }
    }
    return false;
}

// A button that the user presses or ticks by its text (not a group box, nor drawn by its owner).
bool IsTextButton(HWND window) {
    if (lstrcmpiA(ClassOf(window).c_str(), "Button") != 0 || ui_test::WindowText(window).empty()) {
        return false;
    }
    switch (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return true;
        default:
            return false;
    }
}

bool IsPrefixedStatic(HWND window) {
    return lstrcmpiA(ClassOf(window).c_str(), "Static") == 0 &&
           (GetWindowLongA(window, GWL_STYLE) & SS_NOPREFIX) == 0 &&
           !ui_test::WindowText(window).empty();
}

// Controls that keep their text without a mnemonic (template 0: every template).
struct Exception {
    int dialog;
    const char* text;
    const char* reason;
};
constexpr Exception kExceptions[] = {
    {1053, "取消定义:", "its edit is always disabled: the letter would go on to the next control"},
    {1071, "取消定义:", "its edit is always disabled: the letter would go on to the next control"},
    {1010, "文件类型:", "the page shows the file's kind and never enables its list"},
    {0, "…", "a browse button of a bare ellipsis, 16 to 20 units wide, has no room for \"(&X)\""},
};

const Exception* ExceptionFor(int dialog, const std::string& text) {
    for (const Exception& exception : kExceptions) {
        if ((exception.dialog == 0 || exception.dialog == dialog) && text == exception.text) {
            return &exception;
        }
    }
    return nullptr;
}

// What is wrong with the mnemonics of one dialog: a control reached by its text that has none,
// a label whose letter leads elsewhere than to its control, a text with a letter that names
// nothing. Controls hidden by their template are never reached. used collects the exceptions met.
std::vector<std::string> MnemonicFaults(int id, HWND dialog, std::set<const Exception*>& used) {
    std::vector<std::string> faults;
    const std::string where = "template " + std::to_string(id) + ": \"";
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) == 0) {
            continue;
        }
        const std::string text = ui_test::WindowText(child);
        const bool has = MnemonicOf(text) != 0;
        HWND next = GetWindow(child, GW_HWNDNEXT);
        const bool label = IsPrefixedStatic(child) && next != nullptr && IsInput(next);
        const bool needs = IsTextButton(child) || label;
        if (const Exception* exception = needs ? ExceptionFor(id, text) : nullptr) {
            used.insert(exception);
            if (has) {
                faults.push_back(where + text + "\" has a mnemonic: " + exception->reason);
            }
        } else if (needs && !has) {
            faults.push_back(where + text + "\" has no mnemonic");
        } else if (has && IsPrefixedStatic(child) && !label) {
            faults.push_back(where + text + "\" labels no input control after it");
        } else if (has && label && GetNextDlgTabItem(dialog, child, FALSE) != next) {
            faults.push_back(where + text + "\" leads to another control than the one after it");
        }
    }
    return faults;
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
    ASSERT_EQ(sheetButtons.count('V'), 1u) << "the default values button's";

    const std::vector<int> templates = Templates();
    // The debug page shows one of its panels at a time; the path list editor is a dialog of its
    // own.
    const std::map<int, int> insideOf = {{1020, 1024}, {1039, 1024}};
    const std::set<int> dialogs = {1080, 9001};
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    std::map<int, Mnemonics> own;
    for (int id : templates) {
        HWND window = CreateDialogParamA(toolkit::ResourceModule(), MAKEINTRESOURCEA(id), parent,
                                         QuietProcedure, 0);
        ASSERT_NE(window, nullptr) << id;
        AddMnemonics(window, own[id]);
        DestroyWindow(window);
    }
    DestroyWindow(parent);
    EXPECT_GE(own.size(), 11u);
    std::vector<std::string> clashes;
    for (const auto& [id, mnemonics] : own) {
        Mnemonics found = mnemonics;
        std::string where = "template " + std::to_string(id);
        if (const auto panel = insideOf.find(id); panel != insideOf.end()) {
            for (const auto& [letter, texts] : own[panel->second]) {
                found[letter].insert(found[letter].end(), texts.begin(), texts.end());
            }
            where += " in " + std::to_string(panel->second);
        }
        if (dialogs.count(id) == 0) {
            for (const auto& [letter, texts] : sheetButtons) {
                found[letter].insert(found[letter].end(), texts.begin(), texts.end());
            }
        }
        const std::vector<std::string> more = Clashes(found, where);
        clashes.insert(clashes.end(), more.begin(), more.end());
    }
    EXPECT_THAT(clashes, IsEmpty());
}

TEST_F(MnemonicsTest, EveryControlReachedByItsTextHasAMnemonicThatLeadsToIt) {
    HWND parent = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    std::vector<std::string> faults;
    std::set<const Exception*> used;
    int checked = 0;
    for (int id : Templates()) {
        if (id >= kFirstTestTemplate) {
            continue;
        }
        HWND window = CreateDialogParamA(toolkit::ResourceModule(), MAKEINTRESOURCEA(id), parent,
                                         QuietProcedure, 0);
        ASSERT_NE(window, nullptr) << id;
        const std::vector<std::string> more = MnemonicFaults(id, window, used);
        faults.insert(faults.end(), more.begin(), more.end());
        DestroyWindow(window);
        ++checked;
    }
    DestroyWindow(parent);
    EXPECT_GE(checked, 13);
    EXPECT_THAT(faults, IsEmpty());
    // An exception that no control needs any more is taken out of the table.
    for (const Exception& exception : kExceptions) {
        EXPECT_EQ(used.count(&exception), 1u) << exception.text << " in " << exception.dialog;
    }
}

// The real keys in the real sheet: Alt and a label's letter take the focus to its field, Alt and a
// box's letter tick the box, and Alt+A applies, with no control of the page taking that letter.
class MnemonicKeysTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        debug->SetAttribute("CLK", "20.000000");
        table->OpenProject(host.root, "Debug");
    }

    // The letter of the label right before a field, as the user reads it.
    static char LabelLetter(SheetRobot& sheet, int field) {
        return MnemonicOf(ui_test::WindowText(GetWindow(sheet.Control(field), GW_HWNDPREV)));
    }
    static char Letter(SheetRobot& sheet, int id) {
        return MnemonicOf(ui_test::WindowText(sheet.Control(id)));
    }
    // Alt and letter, then whether window has the focus: the focus moves through posted
    // messages, which a busy machine may deliver late.
    static bool PressAltAndFocus(SheetRobot& sheet, char letter, HWND window) {
        sheet.PressAlt(letter);
        for (int i = 0; i < 10 && sheet.Focused() != window; ++i) {
            sheet.Settle();
        }
        return sheet.Focused() == window;
    }
    static int CheckOf(HWND box) { return static_cast<int>(SendMessageA(box, BM_GETCHECK, 0, 0)); }
    // The check of every box and radio button of the page shown, in their order.
    static std::vector<int> Checks(SheetRobot& sheet) {
        std::vector<int> checks;
        for (HWND child = GetWindow(sheet.Page(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (lstrcmpiA(ClassOf(child).c_str(), "Button") == 0) {
                checks.push_back(CheckOf(child));
            }
        }
        return checks;
    }
    // Alt+A: the sheet applies, the Apply button is disabled again, and no box of the page
    // changes.
    static void PressAltAAndExpectApplied(SheetRobot& sheet) {
        const std::vector<int> before = Checks(sheet);
        HWND apply = GetDlgItem(sheet.Sheet(), SheetRobot::kApplyButton);
        EXPECT_TRUE(IsWindowEnabled(apply)) << "a change waits to be applied";
        sheet.PressAlt('A');
        EXPECT_FALSE(IsWindowEnabled(apply)) << "the sheet applied";
        EXPECT_EQ(Checks(sheet), before) << "a box of the page took Alt+A";
    }
    // Runs the project's sheet with script, and cancels it after the script, also after a failed
    // assertion has ended the script early.
    int Run(const std::function<void(SheetRobot&)>& script) {
        SheetRobot robot([&](SheetRobot& sheet) {
            script(sheet);
            if (sheet.SheetOpen()) {
                sheet.PressSheetButton(IDCANCEL);
            }
        });
        const int result = table->ShowSettings(host.root);
        EXPECT_TRUE(robot.Acted());
        return result;
    }

    ProjectElement* debug;
};

TEST_F(MnemonicKeysTest, OnTheTargetPageTheLettersReachTheClockAndARegionAndAltAApplies) {
    const std::string rom = debug->GetAttribute("XROM") ? debug->GetAttribute("XROM") : "";
    std::string romBeforeApply = "?";
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("目标设备")) << "目标设备";
        sheet.Focus(CTargetPage::kCore);
        const char clock = LabelLetter(sheet, CTargetPage::kClock);
        ASSERT_NE(clock, 0) << "the clock's label has a mnemonic";
        EXPECT_TRUE(PressAltAndFocus(sheet, clock, sheet.Control(CTargetPage::kClock)));

        sheet.Type(CTargetPage::kClock, "40");

        const int region = 1054;  // XROM1, off in a new configuration, with its start and length
        const char letter = Letter(sheet, region);
        ASSERT_NE(letter, 0) << "XROM1 has a mnemonic";
        ASSERT_EQ(CheckOf(sheet.Control(region)), BST_UNCHECKED);
        sheet.PressAlt(letter);
        EXPECT_EQ(CheckOf(sheet.Control(region)), BST_CHECKED);
        sheet.Type(1057, "0x60000000");
        sheet.Type(1015, "0x1000");
        romBeforeApply = debug->GetAttribute("XROM") ? debug->GetAttribute("XROM") : "";

        PressAltAAndExpectApplied(sheet);
    });
    EXPECT_EQ(romBeforeApply, rom) << "a letter of the page applies nothing";
    ASSERT_NE(debug->GetAttribute("XROM"), nullptr);
    EXPECT_THAT(std::string(debug->GetAttribute("XROM")), StartsWith("1,0x60000000,0x00001000,"));
    EXPECT_STREQ(debug->GetAttribute("CLK"), "40.000000");
}

TEST_F(MnemonicKeysTest, OnTheListingPageTheLettersReachTheFolderAndABoxAndAltAApplies) {
    const std::string before = debug->FindChild("VEXA_AsmParam")->GetAttribute("List");
    std::string beforeApply = "?";
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("列表")) << "列表";
        sheet.Focus(CListPage::kCompiler);
        const char folder = LabelLetter(sheet, CListPage::kFolder);
        ASSERT_NE(folder, 0) << "the folder's label has a mnemonic";
        EXPECT_TRUE(PressAltAndFocus(sheet, folder, sheet.Control(CListPage::kFolder)));

        HWND box = sheet.Control(CListPage::kAssembler);
        const int was = CheckOf(box);
        sheet.PressAlt(Letter(sheet, CListPage::kAssembler));
        EXPECT_NE(CheckOf(box), was);
        beforeApply = debug->FindChild("VEXA_AsmParam")->GetAttribute("List");

        PressAltAAndExpectApplied(sheet);
    });
    EXPECT_EQ(beforeApply, before) << "a letter of the page applies nothing";
    EXPECT_NE(std::string(debug->FindChild("VEXA_AsmParam")->GetAttribute("List")), before);
}

// A linker script takes the place of the section addresses, whose fields are then disabled: their
// labels are disabled with them, and a label's letter does not take the focus on to the script.
TEST_F(MnemonicKeysTest, TheLetterOfADisabledFieldsLabelMovesNothing) {
    debug->FindChild(element::kLinker)->SetAttribute(key::kScript, "app.ld");
    HWND focused = nullptr;
    HWND entry = nullptr;
    Run([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        HWND text = sheet.Control(CLinkerPage::kTextAddress);
        HWND label = GetWindow(text, GW_HWNDPREV);
        ASSERT_FALSE(IsWindowEnabled(text)) << "a script is set";
        EXPECT_FALSE(IsWindowEnabled(label));
        const char letter = LabelLetter(sheet, CLinkerPage::kTextAddress);
        ASSERT_NE(letter, 0);
        entry = sheet.Control(CLinkerPage::kEntry);
        ASSERT_TRUE(PressAltAndFocus(sheet, LabelLetter(sheet, CLinkerPage::kEntry), entry));
        sheet.PressAlt(letter);
        sheet.Settle();
        focused = sheet.Focused();
    });
    EXPECT_EQ(focused, entry) << "the focus stays where it was";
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
