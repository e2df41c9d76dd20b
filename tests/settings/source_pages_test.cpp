// The C compiler and assembler pages in the sheet over fake controls, at project, group and file
// level: the preview after every change, the stored values, the define field's refusals, the
// include-path editor, and what reaches the project document.
#include <algorithm>

#include <gmock/gmock.h>

#include "settings/assembler_page.h"
#include "settings/compiler_page.h"
#include "settings/path_list_dialog.h"
#include "settings/settings_session.h"
#include "support/plugin_fixture.h"
#include "support/scripted_dialog.h"
#include "support/scripted_sheet.h"
#include "toolchain/assembler_options.h"
#include "toolchain/compiler_options.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using C = CCParamPage;
using Asm = CAsmParamPage;

// Tabs are found by their text because their position depends on the mode: "C/C++" is tab 5 for
// the project but tab 1 for a file or a group.
constexpr const char* kCTab = "C/C++";
constexpr const char* kAsmTab = "ASM";

class SourcePagesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        group = host.AddGroup("Drivers");
        uart = NewFile("drv\\uart.c", group);
        main = NewFile("src\\main.c");
        start = NewFile("src\\start.s");
        table->OpenProject(host.root, "Debug");
    }

    int Show(ProjectElement* element, ScriptedSheet::Script script) {
        ScriptedSheet sheet(std::move(script));
        sheet.dialogs = dialogs;
        SettingsContext context{config(), TheApp().host, TheApp().disk};
        const int result = ShowSettingsSheet(context, element, sheet);
        tabs = sheet.tabTexts;
        return result;
    }

    // What shows the dialogs that the pages open.
    ModalDialogRunner dialogs;

    static int TabOf(ScriptedSheet& sheet, const char* text) {
        const auto& texts = sheet.Sheet().TabTexts();
        auto found = std::find(texts.begin(), texts.end(), text);
        EXPECT_NE(found, texts.end()) << text;
        return static_cast<int>(found - texts.begin());
    }
    // Works only while a C or assembler page is active. Casting to a reference throws
    // std::bad_cast on another page, so a forgotten SwitchTo ends the test instead of reading the
    // wrong page.
    static CSourceParamPage& Page(ScriptedSheet& sheet) {
        return dynamic_cast<CSourceParamPage&>(sheet.ActivePage());
    }
    // The reference belongs to the page active at the time of the call. After a SwitchTo it has to
    // be fetched again.
    static FakeControls& Shown(ScriptedSheet& sheet) { return sheet.ControlsOf(sheet.Active()); }

    // What the build would give the tool for the page's working section.
    std::string Expected(ScriptedSheet& sheet) {
        // Edited() supplies what the builder needs: the working section with its unsaved changes,
        // the owner, the context section and the object name. Calling the real builder keeps the
        // expected text in step with the build, with no second copy of the option rules in the
        // test.
        const CSourceParamPage::Elements& e = Page(sheet).Edited();
        if (dynamic_cast<CCParamPage*>(&Page(sheet)) != nullptr) {
            return BuildCompilerOptions(config(), e.section, e.owner, e.context,
                                        e.objectName.c_str());
        }
        return BuildAssemblerOptions(config(), e.section, e.owner, e.context, e.objectName.c_str());
    }
    static int PreviewId(ScriptedSheet& sheet) {
        return dynamic_cast<CCParamPage*>(&Page(sheet)) != nullptr ? C::kIds.preview
                                                                   : Asm::kIds.preview;
    }
    enum Target { kProject, kGroup, kMain, kStart };
    // The case tables name their element through Target, and it is turned into a pointer here.
    // kProject has no case of its own and falls to the default, the host's root.
    ProjectElement* ElementOf(Target target) const {
        switch (target) {
            case kGroup:
                return group;
            case kMain:
                return main;
            case kStart:
                return start;
            default:
                return host.root;
        }
    }
    // Gives null for a missing section as well as for a missing attribute. EXPECT_STREQ accepts
    // null and reports a mismatch, so a missing section fails the test instead of crashing it.
    static const char* Stored(ProjectElement* section, const char* key) {
        return section != nullptr ? section->GetAttribute(key) : nullptr;
    }

    ProjectElement* debug;
    ProjectElement* group;
    ProjectElement* uart;
    ProjectElement* main;
    ProjectElement* start;
    std::vector<std::string> tabs;
};

// One change the user makes on the page shown.
struct Step {
    // Type uses text, while Check and Select use value, as a check state or a list index.
    enum Kind { Type, Check, Select } kind;
    int id;
    std::string text;
    int value = 0;
    void Play(ScriptedSheet& sheet) const {
        switch (kind) {
            case Type:
                sheet.Type(id, text);
                break;
            case Check:
                sheet.Check(id, value);
                break;
            case Select:
                sheet.Select(id, value);
                break;
        }
    }
};
Step Typed(int id, std::string text) {
    return {Step::Type, id, std::move(text)};
}
Step Checked(int id, int state) {
    return {Step::Check, id, "", state};
}
Step Selected(int id, int index) {
    return {Step::Select, id, "", index};
}

// Each case compares the preview with the builder's text once before the first step and again
// after every step, so a control that forgets to refresh it is caught at its own step. The fixed
// fragment at the end guards against the page and the builder agreeing on the same wrong text.
TEST_F(SourcePagesTest, ThePreviewIsTheBuildersTextAfterEveryChange) {
    struct Case {
        const char* name;
        Target element;
        const char* tab;
        std::vector<Step> steps;
        // The attribute is read from the working section while the sheet is still open, since the
        // case ends with Cancel.
        const char* key;  // what the last step stored, and how
        const char* stored;
        const char* shows;  // a fragment of the last preview
    };
    // Several controls share one comma-separated attribute, and each replaces its own field.
    // Unsigned char and packed structures set the first and fourth fields of "Language", giving
    // "1,0,0,1,0,0". The warnings list stores its index in the fifth, so choosing entry 1 gives
    // "0,0,0,0,1,0".
    const Case cases[] = {
        {"project defines",
         kProject,
         kCTab,
         {Typed(C::kIds.define, "A B")},
         "Def",
         "A B",
         "  -DA -DB -I"},
        {"project optimisation",
         kProject,
         kCTab,
         {Selected(C::kOptimization, 4)},
         "Opt",
         "4",
         " -Os"},
        {"project standard",
         kProject,
         kCTab,
         {Selected(C::kStandard, 1)},
         "Code",
         "1",
         " -std=c99"},
        {"project language",
         kProject,
         kCTab,
         {Checked(C::kUnsignedChar, kChecked), Checked(C::kPackedStructures, kChecked)},
         "Language",
         "1,0,0,1,0,0",
         " -funsigned-char -fpack-struct"},
        {"project warnings",
         kProject,
         kCTab,
         {Selected(C::kWarnings, 1)},
         "Language",
         "0,0,0,0,1,0",
         " -mbig-endian -c -MD"},
        {"project misc",
         kProject,
         kCTab,
         {Typed(C::kIds.misc, "-ffunction-sections")},
         "Misc",
         "-ffunction-sections",
         " -ffunction-sections  -gdwarf-2"},
        {"file defines",
         kMain,
         kCTab,
         {Typed(C::kIds.define, "X"), Typed(C::kIds.define, "X Y")},
         "Def",
         "X Y",
         " -DX -DY"},
        {"file optimisation", kMain, kCTab, {Selected(C::kOptimization, 2)}, "Opt", "2", " -O2"},
        {"file inherits again",
         kMain,
         kCTab,
         {Selected(C::kOptimization, 2), Selected(C::kOptimization, 5)},
         "Opt",
         "5",
         " -O0"},
        {"file check cycle",
         kMain,
         kCTab,
         {Checked(C::kStrictPrototypes, kChecked), Checked(C::kStrictPrototypes, kUnchecked),
          Checked(C::kStrictPrototypes, kIndeterminate)},
         "Language",
         "2,2,2,2,2,2",
         " -c -MD"},
        {"group standard", kGroup, kCTab, {Selected(C::kStandard, 3)}, "Code", "3", " -std=c89"},
        {"project stack",
         kProject,
         kAsmTab,
         {Checked(Asm::kChecks[0], kChecked)},
         "Code",
         "1,0,0,0",
         " --execstack"},
        {"project no warnings",
         kProject,
         kAsmTab,
         {Checked(Asm::kChecks[3], kChecked)},
         "Code",
         "0,0,0,1",
         " --noexecstack -W"},
        {"file defines",
         kStart,
         kAsmTab,
         {Typed(Asm::kIds.define, "BOOT")},
         "Def",
         "BOOT",
         "  -DBOOT"},
        {"file object on errors",
         kStart,
         kAsmTab,
         {Checked(Asm::kChecks[1], kChecked)},
         "Code",
         "2,1,2,2",
         " -Z"},
        {"group misc",
         kGroup,
         kAsmTab,
         {Typed(Asm::kIds.misc, "--gdwarf2")},
         "Misc",
         "--gdwarf2",
         " --gdwarf2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectElement* element = ElementOf(c.element);
        Show(element, [&](ScriptedSheet& sheet) {
            sheet.SwitchTo(TabOf(sheet, c.tab));
            EXPECT_EQ(Shown(sheet).Text(PreviewId(sheet)), Expected(sheet));
            for (const Step& step : c.steps) {
                step.Play(sheet);
                EXPECT_EQ(Shown(sheet).Text(PreviewId(sheet)), Expected(sheet)) << step.id;
            }
            EXPECT_STREQ(Stored(Page(sheet).Edited().section, c.key), c.stored);
            EXPECT_THAT(Shown(sheet).Text(PreviewId(sheet)), HasSubstr(c.shows));
            // Cancelling keeps the steps out of the document, so later cases on the same element
            // do not start from them.
            sheet.Cancel();
        });
    }
}

// The previews call the option builders with an object name of their own: "*.o" at project and
// group level, the file's "Output" at file level. Their listing is the path of the listing folder,
// never the Makefile's form, which names the listing after the object that make builds.
TEST_F(SourcePagesTest, ThePreviewsListingIsNamedAfterThePagesObject) {
    debug->FindChild("VEXA_CParam")->SetAttribute("List", "1");
    debug->FindChild("VEXA_AsmParam")->SetAttribute("List", "1");
    struct Case {
        Target element;
        const char* tab;
        const char* ends;
    };
    const Case cases[] = {
        {kProject, kCTab, " -c -MD -Wa,-adhlns=\".\\Debug\\*.lst\""},
        {kProject, kAsmTab, " --noexecstack -adhlns=\".\\Debug\\*.lst\""},
        {kGroup, kCTab, " -c -MD -Wa,-adhlns=\".\\Debug\\*.lst\""},
        {kMain, kCTab, " -c -MD -Wa,-adhlns=\".\\Debug\\main.lst\""},
        {kStart, kAsmTab, " --noexecstack -adhlns=\".\\Debug\\start.lst\""},
    };
    for (const Case& c : cases) {
        Show(ElementOf(c.element), [&](ScriptedSheet& sheet) {
            sheet.SwitchTo(TabOf(sheet, c.tab));
            const std::string preview = Shown(sheet).Text(PreviewId(sheet));
            EXPECT_THAT(preview, ::testing::EndsWith(c.ends)) << c.element << " " << c.tab;
            EXPECT_THAT(preview, Not(HasSubstr("$("))) << c.element << " " << c.tab;
            sheet.Cancel();
        });
    }
}

// The extra last entry is stored by its index: 5 in the standard and optimisation lists, 2 in the
// warnings list. Check boxes say the same with their third state, also stored as 2. These numbers
// have to match what the builders take as "use the level above".
TEST_F(SourcePagesTest, AtFileLevelTheListsEndWithTheLevelAboveAndStoreTheInheritValues) {
    Show(main, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kCTab));
        FakeControls& shown = Shown(sheet);
        EXPECT_THAT(shown.Items(C::kStandard),
                    ElementsAre("GNU99", "C99", "GNU89", "C89", "default", "*默认上一级"));
        EXPECT_EQ(shown.Items(C::kOptimization).back(), "*默认上一级");
        EXPECT_THAT(shown.Items(C::kWarnings),
                    ElementsAre("All Warnings", "No Warnings", "*默认上一级"));
        // A new file's section takes everything from above.
        EXPECT_EQ(shown.SelectedText(C::kStandard), "*默认上一级");
        EXPECT_EQ(shown.SelectedText(C::kOptimization), "*默认上一级");
        EXPECT_EQ(shown.SelectedText(C::kWarnings), "*默认上一级");
        for (int id : C::kChecks) {
            EXPECT_EQ(shown.Check(id), kIndeterminate) << id;
        }
        EXPECT_TRUE(Page(sheet).ThreeStateChecks());
        ProjectElement* section = Page(sheet).Edited().section;
        // Each control first gets a value of its own and then goes back to inheriting. A page that
        // merely left its section alone would pass without the first step. For the standard,
        // "Code" goes from "0" back to "5".
        sheet.Select(C::kStandard, 0);
        sheet.Select(C::kStandard, 5);
        sheet.Select(C::kWarnings, 0);
        sheet.Select(C::kWarnings, 2);
        sheet.Check(C::kShortEnums, kChecked);
        sheet.Check(C::kShortEnums, kIndeterminate);
        EXPECT_STREQ(section->GetAttribute("Code"), "5");
        EXPECT_STREQ(section->GetAttribute("Language"), "2,2,2,2,2,2");
        sheet.Cancel();
    });
    Show(start, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kAsmTab));
        for (int id : Asm::kChecks) {
            EXPECT_EQ(Shown(sheet).Check(id), kIndeterminate) << id;
        }
        // All four flags share "Code". Setting the first and returning it to the third state must
        // restore "2" in its field and leave the other three alone.
        sheet.Check(Asm::kChecks[0], kChecked);
        sheet.Check(Asm::kChecks[0], kIndeterminate);
        EXPECT_STREQ(Page(sheet).Edited().section->GetAttribute("Code"), "2,2,2,2");
        sheet.Cancel();
    });
}

TEST_F(SourcePagesTest, AtProjectLevelTheListsHaveNoEntryForTheLevelAbove) {
    // An older configuration without "Code": the page stores 5, and the list shows no choice.
    debug->FindChild("VEXA_CParam")->ClearAttributes();
    Show(host.root, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kCTab));
        FakeControls& shown = Shown(sheet);
        EXPECT_EQ(shown.Items(C::kStandard).size(), 5u);
        EXPECT_EQ(shown.Items(C::kWarnings).size(), 2u);
        EXPECT_FALSE(Page(sheet).ThreeStateChecks());
        ProjectElement* section = Page(sheet).Edited().section;
        EXPECT_STREQ(section->GetAttribute("Code"), "5");
        // The project list has entries 0 to 4, so the stored 5 has nothing to select and the
        // control reports -1.
        EXPECT_EQ(shown.Selection(C::kStandard), -1);
        // Another change leaves the value the list cannot show as it is.
        sheet.Select(C::kOptimization, 2);
        // The -1 of the empty selection must not be written over the stored 5 when some other
        // control changes.
        EXPECT_STREQ(section->GetAttribute("Code"), "5");
        EXPECT_STREQ(section->GetAttribute("Opt"), "2");
        sheet.Cancel();
    });
}

TEST_F(SourcePagesTest, TheDefineFieldRefusesAPasteUnderOneMessageNamingItsCharacters) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* named;  // the message's last line; null for no message
    };
    const Case cases[] = {
        {"A B", "A B", nullptr},
        {"A-", "A", "不能输入的字符：-"},
        {"A=1 B", "A1 B", "不能输入的字符：="},
        {"-A=1;B-2 C", "A1B2 C", "不能输入的字符：- = ;"},  // each once, in order
        {"A中B", "AB", "不能输入的字符：中"},               // the whole character, never half of it
        {"中文", "", "不能输入的字符：中 文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        Show(host.root, [&](ScriptedSheet& sheet) {
            sheet.SwitchTo(TabOf(sheet, kCTab));
            sheet.Type(C::kIds.define, c.typed);
            EXPECT_EQ(Shown(sheet).Text(C::kIds.define), c.kept);
            EXPECT_STREQ(Page(sheet).Edited().section->GetAttribute("Def"), c.kept);
            if (c.named != nullptr) {
                EXPECT_EQ(Shown(sheet).Caret(C::kIds.define),
                          static_cast<int>(std::string(c.kept).size()));
            }
            sheet.Cancel();
        });
        if (c.named == nullptr) {
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_THAT(messages,
                        ElementsAre("输出错误!!!\r\n应该使用如下格式输入：USE_CLK _PLLCON "
                                    "E234\r\n" +
                                    std::string(c.named)));
        }
    }
    // The same on the assembler page.
    messages.clear();
    Show(host.root, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kAsmTab));
        sheet.Type(Asm::kIds.define, "-");
        EXPECT_EQ(Shown(sheet).Text(Asm::kIds.define), "");
        sheet.Cancel();
    });
    EXPECT_EQ(messages.size(), 1u);
}

// A change on a source page makes the command return 1, where a file sheet without one returns 3.
// The change must arrive in three places: the element's section, the modified flag belonging to
// that tool, and LocalConfigure.
TEST_F(SourcePagesTest, AFileChangeReachesTheProjectDocumentWithItsModifiedFlag) {
    struct Case {
        Target element;
        const char* tab;
        int define;
        const char* section;
        const char* flag;
    };
    const Case cases[] = {
        {kMain, kCTab, C::kIds.define, "VEXA_CParam", "cModify"},
        {kStart, kAsmTab, Asm::kIds.define, "VEXA_AsmParam", "asModify"},
        {kGroup, kCTab, C::kIds.define, "VEXA_CParam", "cModify"},
        {kGroup, kAsmTab, Asm::kIds.define, "VEXA_AsmParam", "asModify"},
    };
    for (const Case& c : cases) {
        ProjectElement* element = ElementOf(c.element);
        SCOPED_TRACE(std::string(element->name.c_str()) + " " + c.tab);
        EXPECT_EQ(Show(element,
                       [&](ScriptedSheet& sheet) {
                           sheet.SwitchTo(TabOf(sheet, c.tab));
                           sheet.Type(c.define, "LOCAL");
                           sheet.Ok();
                       }),
                  1);
        EXPECT_STREQ(element->FindChild(c.section)->GetAttribute("Def"), "LOCAL");
        EXPECT_STREQ(element->GetAttribute(c.flag), "1");
        EXPECT_STREQ(element->GetAttribute("LocalConfigure"), "1");
    }
    // Changes to a file or a group leave the configuration unmarked. The flag goes to the element
    // that was edited.
    EXPECT_EQ(debug->GetAttribute("cModify"), nullptr);
}

// The returned 1 still tells of the change, as on the other pages. The C section exists afterwards
// because opening the sheet gives the file one, but its "Def" is empty and no modified flag was
// set.
TEST_F(SourcePagesTest, AFileChangeCancelledLeavesTheDocumentAsItWas) {
    EXPECT_EQ(Show(main,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.Type(C::kIds.define, "LOCAL");
                       sheet.Cancel();
                   }),
              1);
    EXPECT_STREQ(main->FindChild("VEXA_CParam")->GetAttribute("Def"), "");
    EXPECT_EQ(main->GetAttribute("cModify"), nullptr);
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
}

// Both pages are changed in one run of the sheet. The assembler page saves when it is left for the
// other tab, the C page when OK closes the sheet, and each sets its own flag. For the project the
// flags go on the configuration element, not on the root that was passed in.
TEST_F(SourcePagesTest, AProjectChangeMarksTheConfiguration) {
    EXPECT_EQ(Show(host.root,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kAsmTab));
                       sheet.Check(Asm::kChecks[0], kChecked);
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.Type(C::kIds.misc, "-g3");
                       sheet.Ok();
                   }),
              1);
    EXPECT_STREQ(debug->GetAttribute("cModify"), "1");
    EXPECT_STREQ(debug->GetAttribute("asModify"), "1");
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Misc"), "-g3");
    EXPECT_STREQ(debug->FindChild("VEXA_AsmParam")->GetAttribute("Code"), "1,0,0,0");
}

// Visiting a page loads its controls and builds the preview, and neither may count as a change.
// The results 0 and 3 are what the project sheet and the file sheet return when nothing on a
// source page was touched.
TEST_F(SourcePagesTest, APageLookedAtChangesNothing) {
    EXPECT_EQ(Show(host.root,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.SwitchTo(TabOf(sheet, kAsmTab));
                       sheet.Ok();
                   }),
              0);
    EXPECT_EQ(debug->GetAttribute("cModify"), nullptr);
    EXPECT_EQ(Show(main,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.Ok();
                   }),
              3);
    EXPECT_EQ(main->GetAttribute("cModify"), nullptr);
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
}

TEST_F(SourcePagesTest, DefaultValuesAtEachLevel) {
    struct Case {
        Target element;
        const char* tab;
        std::vector<std::pair<const char*, const char*>> values;
    };
    const Case cases[] = {
        {kProject, kCTab, {{"Code", "4"}, {"Opt", "0"}, {"Language", "0,0,0,0,0,0"}}},
        {kMain, kCTab, {{"Code", "5"}, {"Opt", "5"}, {"Language", "2,2,2,2,2,2"}}},
        {kProject, kAsmTab, {{"Code", "0,0,0,0"}}},
        {kStart, kAsmTab, {{"Code", "2,2,2,2"}}},
    };
    for (const Case& c : cases) {
        ProjectElement* element = ElementOf(c.element);
        SCOPED_TRACE(std::string(element->name.c_str()) + " " + c.tab);
        Show(element, [&](ScriptedSheet& sheet) {
            sheet.SwitchTo(TabOf(sheet, c.tab));
            ProjectElement* section = Page(sheet).Edited().section;
            for (const char* key : {"Def", "Inc", "Misc"}) {
                section->SetAttribute(key, "x");
            }
            section->SetAttribute("Code", "1");
            sheet.DefaultValues();
            for (const char* key : {"Def", "Inc", "Misc"}) {
                EXPECT_STREQ(section->GetAttribute(key), "") << key;
            }
            for (const auto& [key, value] : c.values) {
                EXPECT_STREQ(section->GetAttribute(key), value) << key;
            }
            EXPECT_EQ(Shown(sheet).Text(PreviewId(sheet)), Expected(sheet));
            EXPECT_TRUE(sheet.ApplyEnabled());
            EXPECT_EQ(sheet.Sheet().Session().bSettingsChanged, 1);
            sheet.Cancel();
        });
    }
}

TEST_F(SourcePagesTest, TheIncludeEditorWritesTheListItGivesBack) {
    ScriptedDialogs editors({
        [](ScriptedDialogs::Dialog& shown) {
            auto& editor = static_cast<CPathListDlg&>(shown.logic);
            EXPECT_EQ(editor.Title(), "Select Path:");
            EXPECT_THAT(shown.controls.Items(CPathListDlg::kList), ElementsAre(".\\old"));
            EXPECT_EQ(editor.List().BrowseMode(), CPathListBox::Browse::Folders);
            editor.List().OnBarCommand(CListBoxEx::kNew);
            editor.List().SetEditorText(".\\inc");
            shown.Click(platform::kIdCancel);  // the close box, with the edit still open
        },
        [](ScriptedDialogs::Dialog& shown) { shown.Click(platform::kIdCancel); },
    });
    dialogs = editors.Runner();
    debug->FindChild("VEXA_CParam")->SetAttribute("Inc", ".\\old|");
    Show(host.root, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kCTab));
        sheet.Click(C::kIds.includeButton);
        EXPECT_EQ(Shown(sheet).Text(C::kIds.includes), ".\\old|.\\inc|");
        EXPECT_STREQ(Page(sheet).Edited().section->GetAttribute("Inc"), ".\\old|.\\inc|");
        EXPECT_THAT(Shown(sheet).Text(C::kIds.preview), HasSubstr(" -I\".\\old\" -I\".\\inc\" -I"));
        EXPECT_EQ(Shown(sheet).Text(C::kIds.preview), Expected(sheet));
        sheet.Cancel();
    });
    // Closed without a change, the editor leaves the page unmodified.
    EXPECT_EQ(Show(host.root,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.Click(C::kIds.includeButton);
                       EXPECT_FALSE(sheet.ApplyEnabled());
                       sheet.Ok();
                   }),
              0);
    EXPECT_THAT(editors.opened, ElementsAre(CPathListDlg::kTemplate, CPathListDlg::kTemplate));
}

TEST_F(SourcePagesTest, TheIncludeListWrittenByTheEditorComesBackWholeThroughSlot21) {
    const std::string inc = host.folder + "\\inc";
    const std::string chinese = host.folder + "\\头文件";
    ASSERT_TRUE(platform::MakeFolder(inc));
    ASSERT_TRUE(platform::MakeFolder(chinese));
    ScriptedDialogs editors({[](ScriptedDialogs::Dialog& shown) {
        CListBoxEx& list = static_cast<CPathListDlg&>(shown.logic).List();
        for (const char* folder : {".\\inc", ".\\头文件"}) {
            list.OnBarCommand(CListBoxEx::kNew);
            list.SetEditorText(folder);
        }
        shown.Click(platform::kIdCancel);
    }});
    dialogs = editors.Runner();
    EXPECT_EQ(Show(host.root,
                   [&](ScriptedSheet& sheet) {
                       sheet.SwitchTo(TabOf(sheet, kCTab));
                       sheet.Click(C::kIds.includeButton);
                       sheet.Ok();
                   }),
              1);
    EXPECT_STREQ(debug->FindChild("VEXA_CParam")->GetAttribute("Inc"), ".\\inc|.\\头文件|");
    std::vector<std::string> folders;
    char buffer[512];
    for (int restart = 1; table->NextIncludeFolder(buffer, sizeof buffer, restart); restart = 0) {
        folders.emplace_back(buffer);
    }
    ASSERT_GE(folders.size(), 2u);
    EXPECT_EQ(folders[0], inc);
    EXPECT_EQ(folders[1], chinese);
}

TEST_F(SourcePagesTest, TheUndefineFieldIsDisabled) {
    Show(host.root, [&](ScriptedSheet& sheet) {
        sheet.SwitchTo(TabOf(sheet, kCTab));
        EXPECT_FALSE(Shown(sheet).IsEnabled(C::kIds.undefine));
        sheet.SwitchTo(TabOf(sheet, kAsmTab));
        EXPECT_FALSE(Shown(sheet).IsEnabled(Asm::kIds.undefine));
        sheet.Cancel();
    });
}

// The file's extension chooses the source tab: .c and .cpp get the C page, .s the assembler page,
// and .txt the properties alone.
TEST_F(SourcePagesTest, EachModeHasItsPages) {
    ProjectElement* cpp = NewFile("src\\app.cpp");
    ProjectElement* readme = NewFile("readme.txt");
    struct Case {
        ProjectElement* element;
        std::vector<std::string> tabs;
    };
    const Case cases[] = {
        {main, {"属性", "C/C++"}},         {cpp, {"属性", "C/C++"}}, {start, {"属性", "ASM"}},
        {group, {"属性", "C/C++", "ASM"}}, {readme, {"属性"}},
    };
    for (const Case& c : cases) {
        Show(c.element, nullptr);
        EXPECT_EQ(tabs, c.tabs) << c.element->GetAttribute("RelativePath");
    }
    Show(host.root, nullptr);
    auto user = std::find(tabs.begin(), tabs.end(), "用户");
    ASSERT_NE(user, tabs.end());
    // Positions are taken relative to the user tab, so the pages in front of it do not matter
    // here.
    EXPECT_THAT(std::vector<std::string>(user + 1, user + 4), ElementsAre("C/C++", "ASM", "连接"));
}

TEST_F(SourcePagesTest, AFilesOwnSectionsStartAtTheLevelAbove) {
    // Makes sure the section found later was created by showing the sheet and was not there from
    // the start.
    ASSERT_EQ(main->FindChild("VEXA_CParam"), nullptr);
    Show(main, nullptr);
    Show(group, nullptr);
    const ProjectElement* c = main->FindChild("VEXA_CParam");
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->GetAttribute("Code"), "5");  // the C standard comes from above too
    EXPECT_STREQ(c->GetAttribute("Opt"), "5");
    EXPECT_STREQ(c->GetAttribute("Language"), "2,2,2,2,2,2");
    EXPECT_STREQ(group->FindChild("VEXA_AsmParam")->GetAttribute("Code"), "2,2,2,2");
    // The build of a file whose page was never shown still takes the configuration's standard.
    debug->FindChild("VEXA_CParam")->SetAttribute("Code", "1");
    // The file's section says 5 for the standard, so the builder has to look further up and finds
    // the "1" just set in the configuration, which is C99. Had the new section copied a fixed
    // standard when it was created, this later change would not reach the file.
    const std::string options =
        BuildCompilerOptions(config(), c, c, main, main->GetAttribute("Output"));
    EXPECT_THAT(options, HasSubstr(" -std=c99"));
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
}

}  // namespace
