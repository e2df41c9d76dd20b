// The settings command over the sheet's logic: which sheet an element gets, what reaches the
// project document when it closes, and what the command returns.
#include <gmock/gmock.h>

#include "settings/file_properties_page.h"
#include "settings/settings_session.h"
#include "settings/user_page.h"
#include "support/plugin_fixture.h"
#include "support/scripted_sheet.h"

namespace {

using ::testing::ElementsAre;

class SettingsSessionTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        debug = NewConfiguration("Debug");
        main = NewFile("src\\main.c");
        table->OpenProject(host.root, "Debug");
    }

    // changed: what the session holds from an earlier sheet.
    int Show(ProjectElement* element, ScriptedSheet& sheet, int changed = 0) {
        SettingsContext context{config(), TheApp().host, TheApp().disk};
        context.session.bSettingsChanged = changed;
        updatesBefore = host.updates;
        return ShowSettingsSheet(context, element, sheet);
    }
    int Updates() const { return host.updates - updatesBefore; }

    // The pages of project mode, in the order of their tabs.
    enum Page { kDevice, kTarget, kOutput, kListing, kUser };

    // On the user page: program 1 of "BfB" is typed.
    static void TypeCommand(ScriptedSheet& sheet) {
        sheet.SwitchTo(kUser);
        sheet.Type(CUserPage::kGroups[1].command[0], "make.bat");
        sheet.Check(CUserPage::kGroups[1].enable[0], kChecked);
    }
    // Looks the section up anew on each call, since the command may have replaced it. The value
    // holds two programs separated by '#', each as an enable flag and a command in angle brackets:
    // "1,<make.bat>#0,<>" means the first is on and the second is off and empty.
    const char* StoredBfB() { return debug->FindChild("VEXA_User")->GetAttribute("BfB"); }

    ProjectElement* debug;
    ProjectElement* main;
    int updatesBefore = 0;
};

// A null element, an empty name and a name the command does not know are all turned down before
// the sheet runs, which the run count of 0 confirms.
TEST_F(SettingsSessionTest, ElementsWithoutASheetGiveMinusOne) {
    ScriptedSheet sheet;
    EXPECT_EQ(Show(nullptr, sheet), -1);
    ProjectElement* nameless = host.AddNamedChild(host.root, "x");
    nameless->name.Assign("");
    EXPECT_EQ(Show(nameless, sheet), -1);
    nameless->name.Assign("Unknown");
    EXPECT_EQ(Show(nameless, sheet), -1);
    EXPECT_EQ(sheet.runs, 0);
}

TEST_F(SettingsSessionTest, OkWithoutAChangeWritesNothingAndReturnsZero) {
    ScriptedSheet sheet([](ScriptedSheet& s) { s.Ok(); });
    EXPECT_EQ(Show(host.root, sheet), 0);
    EXPECT_EQ(sheet.runs, 1);
    EXPECT_EQ(Updates(), 0);
    EXPECT_EQ(sheet.title, "GCC for Vexa 目标工程配置\"Debug\"");
}

// The code 3 reports that something was changed during the sheet, not that it was stored. The
// typed command lived in the working copy and was dropped with it, so the document keeps its old
// value.
TEST_F(SettingsSessionTest, AChangeThenCancelWritesNothingButSaysSo) {
    ScriptedSheet sheet([](ScriptedSheet& s) {
        TypeCommand(s);
        s.Cancel();
    });
    EXPECT_EQ(Show(host.root, sheet), 3);
    EXPECT_EQ(Updates(), 0);
    EXPECT_STREQ(StoredBfB(), "0,<>#0,<>");
}

TEST_F(SettingsSessionTest, AChangeAppliedThenCancelledIsWrittenBack) {
    ScriptedSheet sheet([](ScriptedSheet& s) {
        TypeCommand(s);
        s.Apply();
        EXPECT_FALSE(s.ApplyEnabled());
        s.Cancel();
    });
    EXPECT_EQ(Show(host.root, sheet, 1), 3);  // cleared by the command
    EXPECT_EQ(Updates(), 7);                  // the configuration and its six sections
    EXPECT_STREQ(StoredBfB(), "1,<make.bat>#0,<>");
}

TEST_F(SettingsSessionTest, AChangeConfirmedIsWrittenBack) {
    ScriptedSheet sheet([](ScriptedSheet& s) {
        TypeCommand(s);
        s.Ok();
    });
    EXPECT_EQ(Show(host.root, sheet), 3);
    EXPECT_EQ(Updates(), 7);
    EXPECT_STREQ(StoredBfB(), "1,<make.bat>#0,<>");
    // The sheet opens on page 1, and a page is initialised when it is first shown, so pages 1 and
    // 4 are the ones that appear here. OK first makes the active page save through its "kill",
    // then applies the initialised pages in tab order.
    EXPECT_THAT(sheet.calls, ElementsAre("init 1", "set 1", "kill 1", "init 4", "set 4", "kill 4",
                                         "apply 1", "apply 4"));
    EXPECT_THAT(sheet.tabTexts, ElementsAre("选择CPU", "目标设备", "输出", "列表", "用户", "C/C++",
                                            "ASM", "连接", "调试"));
}

// The linker section disappears while the sheet is open. The user section still exists and has a
// change waiting, yet it is not written either: one missing section stops the write-back before
// the first update, so the document never ends up half written.
TEST_F(SettingsSessionTest, ASectionThatVanishedWritesNothingAtAll) {
    ScriptedSheet sheet([this](ScriptedSheet& s) {
        TypeCommand(s);
        ProjectElement* linker = debug->FindChild("VEXA_Linker");
        // Detaching comes before deleting, so the configuration is not left with a child that has
        // been freed.
        debug->DetachChild(linker);
        ProjectElement::Delete(linker);
        s.Ok();
    });
    EXPECT_EQ(Show(host.root, sheet), -1);
    EXPECT_EQ(Updates(), 0);
    EXPECT_STREQ(StoredBfB(), "0,<>#0,<>");
}

// One missing section is enough to reset them all: BfB returns to its default although its own
// section was there. Attributes on the configuration element itself, such as DEV_NAME, survive.
// The result is 0 because the reset does not count as a change by the user.
TEST_F(SettingsSessionTest, AnOldConfigurationGetsTheDefaultsFirst) {
    ProjectElement* output = debug->FindChild("VEXA_Output");
    debug->DetachChild(output);
    ProjectElement::Delete(output);
    debug->FindChild("VEXA_User")->SetAttribute("BfB", "1,<kept by nobody>#0,<>");
    debug->SetAttribute("DEV_NAME", "Z5");
    ScriptedSheet sheet([](ScriptedSheet& s) { s.Ok(); });
    EXPECT_EQ(Show(host.root, sheet), 0);
    EXPECT_THAT(messages, ElementsAre("你使用的工程可能是旧的配置,将会使用新的默认配置!!!"));
    EXPECT_NE(debug->FindChild("VEXA_Output"), nullptr);
    EXPECT_STREQ(StoredBfB(), "0,<>#0,<>");
    EXPECT_STREQ(debug->GetAttribute("DEV_NAME"), "Z5");
}

// A file needs a configuration as much as the project does, because its settings build on the
// level above.
TEST_F(SettingsSessionTest, NoConfigurationNoSheet) {
    config().configurations.clear();
    ScriptedSheet sheet;
    EXPECT_EQ(Show(host.root, sheet), -1);
    EXPECT_EQ(Show(main, sheet), -1);
    EXPECT_EQ(sheet.runs, 0);
}

// A file sheet returns 3 on OK even without a change, where the project sheet returns 0. "2" is
// the stored form of the undetermined check box, meaning the value comes from above, so nothing
// here makes the file local.
TEST_F(SettingsSessionTest, AFileAtItsDefaultsHasNoLocalConfiguration) {
    ScriptedSheet sheet([](ScriptedSheet& s) { s.Ok(); });
    EXPECT_EQ(Show(main, sheet), 3);
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
    const ProjectElement* build = main->FindChild("VEXA_FileCfg");
    ASSERT_NE(build, nullptr);
    EXPECT_STREQ(build->GetAttribute("IncBld"), "2");
    EXPECT_EQ(sheet.title, "GCC for Vexa 目标文件配置\"src\\main.c\"");
}

// An unchecked box stores "0", which is a decision of the file's own and differs from the
// inheriting "2". That one difference turns LocalConfigure to "1".
TEST_F(SettingsSessionTest, AFileWithSettingsOfItsOwnHasALocalConfiguration) {
    ScriptedSheet sheet([](ScriptedSheet& s) {
        s.Check(CPropertiePage::kIncludeInBuild, kUnchecked);
        s.Ok();
    });
    EXPECT_EQ(Show(main, sheet), 3);
    EXPECT_STREQ(main->FindChild("VEXA_FileCfg")->GetAttribute("IncBld"), "0");
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "1");

    // A C section of its own that differs from the file-level values counts too (the sheet gave
    // the file its section).
    ProjectElement* own = main->FindChild("VEXA_CParam");
    ASSERT_NE(own, nullptr);
    // The file flag goes back to "2" below, so Opt in the C section is the one difference left to
    // keep LocalConfigure at "1".
    own->SetAttribute("Opt", "2");
    main->FindChild("VEXA_FileCfg")->SetAttribute("IncBld", "2");
    ScriptedSheet cancel;
    Show(main, cancel);
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "1");
}

TEST_F(SettingsSessionTest, AHeaderGetsOnlyThePropertiesTab) {
    ProjectElement* header = host.AddFile("inc\\a.h");
    header->name.Assign("Header");
    ScriptedSheet sheet([](ScriptedSheet& s) { s.Cancel(); });
    EXPECT_EQ(Show(header, sheet), 3);
    EXPECT_THAT(sheet.tabTexts, ElementsAre("属性"));
}

// LocalConfigure starts at "1" so that its return to "0" can be seen. The button moves both boxes
// to the third state, OK stores them as "2", and the flag is then worked out from those values.
TEST_F(SettingsSessionTest, TheDefaultValuesButtonUndeterminesTheFileFlags) {
    main->SetAttribute("LocalConfigure", "1");
    ScriptedSheet sheet([](ScriptedSheet& s) {
        s.Check(CPropertiePage::kIncludeInBuild, kChecked);
        s.Check(CPropertiePage::kAlwaysBuild, kChecked);
        s.DefaultValues();
        EXPECT_EQ(s.ControlsOf(0).Check(CPropertiePage::kIncludeInBuild), kIndeterminate);
        EXPECT_EQ(s.ControlsOf(0).Check(CPropertiePage::kAlwaysBuild), kIndeterminate);
        s.Ok();
    });
    Show(main, sheet);
    EXPECT_STREQ(main->FindChild("VEXA_FileCfg")->GetAttribute("IncBld"), "2");
    EXPECT_STREQ(main->FindChild("VEXA_FileCfg")->GetAttribute("UseLocl"), "2");
    EXPECT_STREQ(main->GetAttribute("LocalConfigure"), "0");
}

// A group can hold both C and assembler files, so it gets both source tabs, where a single file
// gets at most one.
TEST_F(SettingsSessionTest, AGroupSheetNamesTheGroup) {
    ProjectElement* group = host.AddGroup("Drivers");
    ScriptedSheet sheet([](ScriptedSheet& s) { s.Ok(); });
    EXPECT_EQ(Show(group, sheet), 3);
    EXPECT_EQ(sheet.title, "GCC for Vexa 目标文件组配置\"Drivers\"");
    EXPECT_THAT(sheet.tabTexts, ElementsAre("属性", "C/C++", "ASM"));
    EXPECT_STREQ(group->GetAttribute("LocalConfigure"), "0");
}

}  // namespace
