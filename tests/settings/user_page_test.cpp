// The user commands page: the stored forms it reads and writes, and its browse buttons.
#include <gmock/gmock.h>

#include "config/user_commands.h"
#include "settings/user_page.h"
#include "support/fake_page_site.h"
#include "support/plugin_fixture.h"

namespace {

// Each row is parsed over defaults that no stored form contains, so the result tells a field that
// was read from one that was not. A flag that is missing keeps its default, while a command that
// is missing comes back empty: "1,<only one>" gives flags 1 and 7 and commands "only one" and "".
TEST(UserCommands, BothStoredFormsAreRead) {
    struct Case {
        const char* stored;
        std::array<int, 2> enabled;
        std::array<std::string, 2> commands;
        // Counts flag, command, flag, command in stored order, so a text that breaks off after its
        // first command gives 2 and one without a leading flag gives 0.
        int fieldsRead;
    };
    const Case cases[] = {
        {"1,<make.bat>#0,<>", {1, 0}, {"make.bat", ""}, 4},
        {"1,(tool.exe)#0,()", {1, 0}, {"tool.exe", ""}, 4},
        {"0,<a b.exe -x>#1,<c:\\t\\b.bat>", {0, 1}, {"a b.exe -x", "c:\\t\\b.bat"}, 4},
        {"1,<>#1,<>", {1, 1}, {"", ""}, 4},
        // Commands keep ">", "<", "#" and brackets of their own.
        {"1,<make > log.txt>#1,<type a#b <in.txt >> out.txt>",
         {1, 1},
         {"make > log.txt", "type a#b <in.txt >> out.txt"},
         4},
        {"1,<echo (x)>#0,<cmd /c \"a>b\">", {1, 0}, {"echo (x)", "cmd /c \"a>b\""}, 4},
        {"1,<编译 源.c>#0,<>", {1, 0}, {"编译 源.c", ""}, 4},
        {"junk", {7, 7}, {"", ""}, 0},
        {"1,<only one>", {1, 7}, {"only one", ""}, 2},
        {"1", {1, 7}, {"", ""}, 1},
    };
    for (const Case& c : cases) {
        UserCommands defaults;
        // No row stores a 7, so a 7 in the result can only be this default.
        defaults.enabled = {7, 7};
        defaults.commands = {"old", "old"};
        UserCommands read = ReadUserCommands(c.stored, defaults);
        EXPECT_EQ(read.enabled, c.enabled) << c.stored;
        EXPECT_EQ(read.commands, c.commands) << c.stored;
        EXPECT_EQ(read.fieldsRead, c.fieldsRead) << c.stored;
        // Only complete rows in the "<" form are written back, because the formatter never
        // produces the "(" form. The count is tested first for a reason: stored[2] lies beyond the
        // end of the row "1".
        if (c.fieldsRead == 4 && c.stored[2] == '<') {
            EXPECT_EQ(FormatUserCommands(read.enabled, read.commands), c.stored) << "round trip";
        }
    }
}

class UserPageTest : public PluginTest {
protected:
    // The base class comes first because it runs the plug-in's Init. The site must be attached
    // before OnInitDialog, where the page may already reach for its controls.
    void SetUp() override {
        PluginTest::SetUp();
        section = ProjectElement::Create("VEXA_User");
        page = std::make_unique<CUserPage>(context, section);
        page->AttachPage(&site);
        page->OnInitDialog();
    }
    void TearDown() override {
        // The page was built over section, so it goes before the element does. The section is not
        // part of the host's project tree and has to be deleted here.
        page.reset();
        ProjectElement::Delete(section);
        PluginTest::TearDown();
    }

    SettingsContext context{config(), TheApp().host, TheApp().disk};
    ProjectElement* section = nullptr;
    FakePageSite site;
    std::unique_ptr<CUserPage> page;
};

// Box 1036 belongs to "AfB" and text 1017 to "BfC". The first group is enabled without a command
// and is stored as 0; the second has a command but no check, and keeps the command with its flag
// at 0.
TEST_F(UserPageTest, AnEnabledProgramWithoutACommandIsSwitchedOffOnLeaving) {
    section->SetAttribute("AfB", "0,<>#0,<>");
    page->OnSetActive();
    // The fake controls send no notifications, so each change is followed by the command the page
    // would receive.
    site.controls.SetCheck(1036, kChecked);
    page->OnCommand(1036, ControlEvent::Clicked);
    site.controls.SetText(1017, "prep.bat");
    page->OnCommand(1017, ControlEvent::TextChanged);
    page->OnKillActive();
    EXPECT_STREQ(section->GetAttribute("AfB"), "0,<>#0,<>");
    EXPECT_STREQ(section->GetAttribute("BfC"), "0,<prep.bat>#0,<>");
    page->OnSetActive();
    EXPECT_EQ(site.controls.Check(1036), kUnchecked);
}

// Each row has a button and a text of its own: 1032 fills 1031, and 1029 fills 1028. A result in
// one row must leave the other as it was.
TEST_F(UserPageTest, BrowsingPutsTheProjectRelativeProgramIntoItsRow) {
    section->SetAttribute("BfB", "1,<old.bat>#0,<>");
    page->OnSetActive();
    std::optional<std::string> answer = host.folder + "\\tools\\make.bat";
    // Replaces the hook that the fixture installed. It captures answer by reference, so each later
    // assignment changes what the next browse returns.
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        EXPECT_EQ(request.kind, platform::DialogRequest::Kind::OpenFile);
        EXPECT_EQ(request.filter, "Executables (*.exe; *.bat)|*.exe;*.bat|All Files (*.*)|*.*||");
        EXPECT_TRUE(request.mustExist);
        platform::DialogAnswer reply;
        reply.path = answer;
        return reply;
    });
    page->OnCommand(1032, ControlEvent::Clicked);  // "BfB", program 2
    EXPECT_EQ(site.controls.Text(1031), ".\\tools\\make.bat");
    EXPECT_EQ(site.controls.Text(1028), "old.bat");
    // An empty path in the reply stands for a cancelled dialog, after which the row must keep its
    // old command.
    answer.reset();
    page->OnCommand(1029, ControlEvent::Clicked);  // cancelled
    EXPECT_EQ(site.controls.Text(1028), "old.bat");
    EXPECT_EQ(page->m_bModified, 1);
    // A path with blanks is one word for the command interpreter only in quotes.
    answer = "C:\\My Tools\\flash.exe";
    // This program is outside the project folder, so its path stays absolute instead of starting
    // with ".\".
    page->OnCommand(1029, ControlEvent::Clicked);
    EXPECT_EQ(site.controls.Text(1028), "\"C:\\My Tools\\flash.exe\"");
}

// Only "BfC" is stored beforehand, yet all three attributes must exist afterwards. They are
// checked without OnKillActive, so the stored values and the controls both have to be up to date
// before the page is left.
TEST_F(UserPageTest, DefaultsClearEveryGroup) {
    section->SetAttribute("BfC", "1,<a>#1,<b>");
    page->OnSetActive();
    page->RestoreDefaults();
    for (const char* key : {"BfC", "BfB", "AfB"}) {
        EXPECT_STREQ(section->GetAttribute(key), "0,<>#0,<>") << key;
    }
    EXPECT_EQ(site.controls.Text(1017), "");
    EXPECT_EQ(site.controls.Check(1009), kUnchecked);
}

}  // namespace
