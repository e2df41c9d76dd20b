// The compiler, assembler and linker pages in the real sheet under Wine: the preview while the
// define field is typed into, its refusal, the three-state boxes of a file, the include list
// written by the editor and read back by the IDE, and the pages' controls.
#include <functional>
#include <map>

#include <gmock/gmock.h>

#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/linker_page.h"
#include "settings/path_list_dialog.h"
#include "support/plugin_fixture.h"
#include "ui/path_list_robot.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui_test::SheetRobot;
using C = CCParamPage;
using Asm = CAsmParamPage;

class ToolPagesWindowTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        main = NewFile("src\\main.c");
        table->OpenProject(host.root, "Debug");
    }

    static std::string Text(SheetRobot& sheet, int id) {
        return ui_test::WindowText(sheet.Control(id));
    }
    static int CheckOf(SheetRobot& sheet, int id) {
        return static_cast<int>(SendMessageA(sheet.Control(id), BM_GETCHECK, 0, 0));
    }

    ProjectElement* debug;
    ProjectElement* main;
};

TEST_F(ToolPagesWindowTest, TypingInTheDefineFieldUpdatesThePreviewAndAMinusIsRefused) {
    std::string preview;
    std::string afterMinus;
    std::string previewAfterMinus;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        sheet.Type(C::kIds.define, "USE_CLK");
        preview = Text(sheet, C::kIds.preview);
        sheet.Type(C::kIds.define, "USE_CLK-");
        afterMinus = Text(sheet, C::kIds.define);
        previewAfterMinus = Text(sheet, C::kIds.preview);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 1);
    ASSERT_TRUE(robot.Acted());
    EXPECT_THAT(preview, HasSubstr("  -DUSE_CLK -I"));
    EXPECT_EQ(afterMinus, "USE_CLK");
    EXPECT_EQ(previewAfterMinus, preview);
    EXPECT_THAT(messages, ElementsAre("输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON "
                                      "E234\r\n不能输入的字符：-"));
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Def"), "USE_CLK");
    EXPECT_STREQ(debug->GetAttribute("cModify"), "1");
}

TEST_F(ToolPagesWindowTest, APasteWithSeveralRefusedCharactersGivesOneMessageNamingThem) {
    std::string kept;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        sheet.Paste(C::kIds.define, L"A=1;B-2 C=");
        kept = Text(sheet, C::kIds.define);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 1);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(kept, "A1B2 C");
    EXPECT_THAT(messages, ElementsAre("输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON "
                                      "E234\r\n不能输入的字符：= ; -"));
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Def"), "A1B2 C");
}

// Ð has no character in code page 936: its best fit would store "D".
TEST_F(ToolPagesWindowTest, ACharacterTheCodePageLacksIsRefusedAndNamedNeverStoredAsALookAlike) {
    std::string kept;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        sheet.Paste(C::kIds.misc, L"-DX\u00D0Y -DZ\u4E2D");
        kept = Text(sheet, C::kIds.misc);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 1);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(kept, "-DXY -DZ中");
    EXPECT_THAT(messages, ElementsAre("项目的文本不能保存这些字符，未接受：U+00D0"));
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Misc"), "-DXY -DZ中");
}

// Read-only and disabled edits are painted in the dialog's face colour, as the system paints
// them; an edit the user types into keeps the window colour.
TEST_F(ToolPagesWindowTest, ReadOnlyAndDisabledEditsLookReadOnly) {
    std::map<int, COLORREF> painted;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        for (int id : {C::kIds.includes, C::kIds.undefine, C::kIds.misc}) {
            HWND edit = sheet.Control(id);
            SetWindowTextA(edit, "");
            RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
            sheet.Settle();
            RECT client{};
            GetClientRect(edit, &client);
            HDC dc = GetDC(edit);
            painted[id] = GetPixel(dc, client.right / 2, client.bottom / 2);
            ReleaseDC(edit, dc);
        }
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(painted[C::kIds.includes], GetSysColor(COLOR_3DFACE)) << "read-only";
    EXPECT_EQ(painted[C::kIds.undefine], GetSysColor(COLOR_3DFACE)) << "disabled";
    EXPECT_EQ(painted[C::kIds.misc], GetSysColor(COLOR_WINDOW)) << "editable";
}

TEST_F(ToolPagesWindowTest, KeysTypedOneByOneStayInTheirOrder) {
    // Every change refreshes the page; the field being typed into keeps its caret.
    std::string defines;
    std::string entry;
    auto typeKeys = [](SheetRobot& sheet, int id, const std::string& keys) {
        for (char key : keys) {
            PostMessageA(sheet.Control(id), WM_CHAR, static_cast<WPARAM>(key), 1);
        }
        ui_test::DrainPostedMessages(sheet.Sheet());
    };
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        typeKeys(sheet, C::kIds.define, "AB C");
        defines = Text(sheet, C::kIds.define);
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        typeKeys(sheet, CLinkerPage::kEntry, "start");
        entry = Text(sheet, CLinkerPage::kEntry);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(defines, "AB C");
    EXPECT_EQ(entry, "start");
}

TEST_F(ToolPagesWindowTest, AFilesBoxesHaveAThirdStateForTheLevelAbove) {
    std::vector<int> states;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        states.push_back(CheckOf(sheet, C::kStrictPrototypes));
        for (int i = 0; i < 3; ++i) {
            sheet.Click(C::kStrictPrototypes);
            states.push_back(CheckOf(sheet, C::kStrictPrototypes));
        }
        sheet.Click(C::kStrictPrototypes);  // checked
        sheet.PressSheetButton(IDOK);
    });
    table->ShowSettings(main);
    ASSERT_TRUE(robot.Acted());
    EXPECT_THAT(states,
                ElementsAre(BST_INDETERMINATE, BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE));
    EXPECT_STREQ(main->FindChild("VEXA_CParam")->GetAttribute("Language"), "2,2,2,2,2,0");
    EXPECT_STREQ(main->GetAttribute("cModify"), "1");

    // The project's boxes have two.
    SheetRobot project([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        const LONG_PTR style = GetWindowLongPtrA(sheet.Control(C::kStrictPrototypes), GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_AUTOCHECKBOX);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(project.Acted());
}

TEST_F(ToolPagesWindowTest, TheIncludeListWrittenByTheEditorComesBackWholeThroughSlot21) {
    const std::string first = host.folder + "\\inc";
    const std::string second = host.folder + "\\头文件";
    ASSERT_TRUE(platform::MakeFolder(first));
    ASSERT_TRUE(platform::MakeFolder(second));
    std::string shown;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        DWORD thread = GetWindowThreadProcessId(sheet.Sheet(), nullptr);
        PostMessageA(sheet.Control(C::kIds.includeButton), BM_CLICK, 0, 0);
        HWND dialog = ui_test::WaitForDialog(thread, "Select Path:");
        ASSERT_NE(dialog, nullptr);
        ui_test::PathListRobot editor(dialog);
        editor.ClickBar(0);
        editor.Type(".\\inc");
        editor.Key(editor.Editor(), VK_RETURN);
        editor.ClickBar(0);
        editor.Type(".\\头文件");
        editor.Close();  // with the last edit still open
        ui_test::DrainPostedMessages(sheet.Sheet());
        shown = Text(sheet, C::kIds.includes);
        sheet.PressSheetButton(IDOK);
    });
    EXPECT_EQ(table->ShowSettings(host.root), 1);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(shown, ".\\inc|.\\头文件|");
    std::vector<std::string> folders;
    char buffer[512];
    for (int restart = 1; table->NextIncludeFolder(buffer, sizeof buffer, restart); restart = 0) {
        folders.emplace_back(buffer);
    }
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[0], first);
    EXPECT_EQ(folders[1], second);
}

// The path list editor's own edit refuses what the code page lacks as the pages' edits do.
TEST_F(ToolPagesWindowTest, ThePathListEditorRefusesACharacterTheCodePageLacks) {
    std::string shown;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("C/C++")) << "C/C++";
        DWORD thread = GetWindowThreadProcessId(sheet.Sheet(), nullptr);
        PostMessageA(sheet.Control(C::kIds.includeButton), BM_CLICK, 0, 0);
        HWND dialog = ui_test::WaitForDialog(thread, "Select Path:");
        ASSERT_NE(dialog, nullptr);
        ui_test::PathListRobot editor(dialog);
        editor.ClickBar(0);
        ui_test::PasteInto(editor.Editor(), L".\\\u00D0inc");
        ui_test::DrainPostedMessages(dialog);
        editor.Key(editor.Editor(), VK_RETURN);
        editor.Close();
        ui_test::DrainPostedMessages(sheet.Sheet());
        shown = Text(sheet, C::kIds.includes);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(shown, ".\\inc|");
    EXPECT_THAT(messages, ElementsAre("项目的文本不能保存这些字符，未接受：U+00D0"));
}

TEST_F(ToolPagesWindowTest, EveryControlThePagesUseIsInTheirTemplates) {
    std::vector<int> missing;
    auto check = [&](SheetRobot& sheet, const char* tab, std::vector<int> ids) {
        ASSERT_TRUE(sheet.ShowTab(tab)) << tab;
        for (int id : ids) {
            if (sheet.Control(id) == nullptr) {
                missing.push_back(id);
            }
        }
    };
    SheetRobot project([&](SheetRobot& sheet) {
        std::vector<int> c = {C::kIds.define,        C::kIds.undefine, C::kIds.includes,
                              C::kIds.includeButton, C::kIds.misc,     C::kIds.preview,
                              C::kStandard,          C::kOptimization, C::kWarnings};
        c.insert(c.end(), C::kChecks.begin(), C::kChecks.end());
        check(sheet, "C/C++", c);
        std::vector<int> assembler = {Asm::kIds.define,   Asm::kIds.undefine,
                                      Asm::kIds.includes, Asm::kIds.includeButton,
                                      Asm::kIds.misc,     Asm::kIds.preview};
        assembler.insert(assembler.end(), Asm::kChecks.begin(), Asm::kChecks.end());
        check(sheet, "ASM", assembler);
        EXPECT_FALSE(IsWindowVisible(sheet.Control(Asm::kWarningsAreErrors)));
        std::vector<int> linker = {CLinkerPage::kTextAddress,
                                   CLinkerPage::kDataAddress,
                                   CLinkerPage::kBssAddress,
                                   CLinkerPage::kScript,
                                   CLinkerPage::kBrowseScript,
                                   CLinkerPage::kEditScript,
                                   CLinkerPage::kEntry,
                                   CLinkerPage::kLibraryFiles,
                                   CLinkerPage::kEditLibraryFiles,
                                   CLinkerPage::kLibraryFolders,
                                   CLinkerPage::kEditLibraryFolders,
                                   CLinkerPage::kMisc,
                                   CLinkerPage::kMiscEnd,
                                   CLinkerPage::kPreview,
                                   CLinkerPage::kUseDefaultScript,
                                   CLinkerPage::kUseExternalRam,
                                   CLinkerPage::kExternalRamUse};
        linker.insert(linker.end(), CLinkerPage::kLibraryChecks.begin(),
                      CLinkerPage::kLibraryChecks.end());
        check(sheet, "连接", linker);
        for (int id : {CLinkerPage::kUseDefaultScript, CLinkerPage::kUseExternalRam,
                       CLinkerPage::kExternalRamUse}) {
            EXPECT_FALSE(IsWindowVisible(sheet.Control(id))) << id;
        }
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(project.Acted());
    EXPECT_THAT(missing, ElementsAre());
}

TEST_F(ToolPagesWindowTest, ALinkerScriptDisablesTheAddressEdits) {
    bool enabledBefore = false;
    bool enabledWithScript = true;
    std::string preview;
    SheetRobot robot([&](SheetRobot& sheet) {
        ASSERT_TRUE(sheet.ShowTab("连接")) << "连接";
        enabledBefore = IsWindowEnabled(sheet.Control(CLinkerPage::kTextAddress)) != FALSE;
        sheet.Type(CLinkerPage::kScript, ".\\flash.ld");
        enabledWithScript = IsWindowEnabled(sheet.Control(CLinkerPage::kTextAddress)) != FALSE;
        preview = Text(sheet, CLinkerPage::kPreview);
        sheet.PressSheetButton(IDCANCEL);
    });
    table->ShowSettings(host.root);
    ASSERT_TRUE(robot.Acted());
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(enabledWithScript);
    EXPECT_THAT(preview, ::testing::StartsWith("-T \".\\flash.ld\" -EB"));
}

}  // namespace
