// The path list editor over fake controls: the list it shows, the list it gives back however it
// is closed, and browsing for folders and files.
#include <gmock/gmock.h>

#include "platform/platform.h"
#include "settings/path_list_dialog.h"
#include "support/scripted_dialog.h"

namespace {

using ::testing::ElementsAre;
using Dialog = ScriptedDialogs::Dialog;

// Relative entries in these tests are counted from C:\work\demo, the folder of this file.
constexpr const char* kProject = "C:\\work\\demo\\demo.prj";

class PathListDialogTest : public ::testing::Test {
protected:
    // The hook installed by AnswerBrowsers holds a pointer to this fixture, so it must be gone
    // before the fixture is.
    void TearDown() override { platform::SetDialogHook(nullptr); }

    // Runs the editor over text with one script; the list it gives back.
    std::string Edit(const std::string& text, int mode, ScriptedDialogs::Script script,
                     const char* title = "Select Path:") {
        CPathListDlg editor(title, text, nullptr, mode, kProject);
        ScriptedDialogs dialogs({[&](Dialog& shown) { script(shown); }});
        EXPECT_TRUE(editor.Run(dialogs.Runner()));
        EXPECT_THAT(dialogs.opened, ElementsAre(CPathListDlg::kTemplate));
        return editor.PathList();
    }
    static CPathListBox& ListOf(Dialog& shown) {
        return static_cast<CPathListDlg&>(shown.logic).List();
    }

    // Answers the browsers, recording what they were asked.
    void AnswerBrowsers(std::vector<std::string> paths) {
        // The answers are copied into the hook, which outlives this call, while the requests go to
        // the fixture so that tests can look at them after the dialog has closed.
        platform::SetDialogHook([this, paths](const platform::DialogRequest& request) {
            requests.push_back(request);
            platform::DialogAnswer answer;
            answer.paths = paths;
            // An empty list leaves path empty too, which is how a test plays a cancelled browser.
            if (!paths.empty()) {
                answer.path = paths.front();
            }
            return answer;
        });
    }
    std::vector<platform::DialogRequest> requests;
};

TEST_F(PathListDialogTest, AnOlderListComesBackInTheStoredForm) {
    const std::string result = Edit("a;b;c", CPathListDlg::kBrowseFolders, [](Dialog& shown) {
        EXPECT_THAT(shown.controls.Items(CPathListDlg::kList), ElementsAre("a", "b", "c"));
        EXPECT_EQ(shown.controls.Selection(CPathListDlg::kList), 0);
        EXPECT_EQ(shown.controls.Text(CPathListDlg::kGroupBox), "Select Path:");
        shown.Click(platform::kIdCancel);  // the close box
    });
    // The list was read with ";" between its entries and is written with "|" after each one.
    // Cancel does not bring the old text back.
    EXPECT_EQ(result, "a|b|c|");
}

TEST_F(PathListDialogTest, TheGroupBoxNamesTheList) {
    Edit(
        "", CPathListDlg::kBrowseFiles,
        [](Dialog& shown) {
            // The title was passed without a colon and the group box adds it. "Select Path:" in
            // the test above already ends in one and gets no second.
            EXPECT_EQ(shown.controls.Text(CPathListDlg::kGroupBox), "Select Lib File:");
            EXPECT_THAT(shown.controls.Items(CPathListDlg::kList), ElementsAre());
        },
        "Select Lib File");
}

TEST_F(PathListDialogTest, ClosingTakesTheTextOfAnOpenEdit) {
    const std::string result = Edit(".\\inc|", CPathListDlg::kBrowseFolders, [](Dialog& shown) {
        // The new entry is never confirmed with Return, so its text has to be picked up from the
        // open editor on closing.
        ListOf(shown).OnBarCommand(CListBoxEx::kNew);
        ListOf(shown).SetEditorText(".\\lib\\inc");
        shown.Click(platform::kIdCancel);
    });
    EXPECT_EQ(result, ".\\inc|.\\lib\\inc|");
}

TEST_F(PathListDialogTest, ATypedPathWithAnAngleBracketIsRefusedAndTheItemStays) {
    std::vector<std::string> messages;
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        messages.push_back(request.text);
        return platform::DialogAnswer{};
    });
    const std::string result = Edit(".\\inc|", CPathListDlg::kBrowseFolders, [](Dialog& shown) {
        ASSERT_TRUE(ListOf(shown).BeginEdit(0));
        ListOf(shown).SetEditorText(".\\a>b");
        ListOf(shown).OnNotification({InPlaceNotification::kKey, CListBoxEx::kKeyReturn});
        ListOf(shown).OnBarCommand(CListBoxEx::kNew);
        ListOf(shown).SetEditorText("c>");
        shown.Click(platform::kIdCancel);  // closing takes an open edit, as Enter does
    });
    EXPECT_EQ(result, ".\\inc|");
    EXPECT_THAT(messages,
                ElementsAre("路径\".\\a>b\"含有路径中不能使用的字符：\">\"\r\n原来的值保持不变。",
                            "路径\"c>\"含有路径中不能使用的字符：\">\"\r\n原来的值保持不变。"));
}

TEST_F(PathListDialogTest, TheListControlFollowsTheModel) {
    Edit("a|b|c|", CPathListDlg::kBrowseFolders, [](Dialog& shown) {
        // The script selects in the control, and the list behind it must follow. The edits after
        // that are made on the list, and the control must follow those.
        shown.Select(CPathListDlg::kList, 2);
        EXPECT_EQ(ListOf(shown).CurrentIndex(), 2);
        shown.logic.OnCommand(CPathListDlg::kList, ControlEvent::DoubleClicked);
        EXPECT_EQ(ListOf(shown).EditedIndex(), 2);
        // Confirming an empty text removes the entry. With "c" gone from index 2, the selection
        // falls back to the new last entry at index 1.
        ListOf(shown).SetEditorText("");
        ListOf(shown).OnNotification({InPlaceNotification::kKey, CListBoxEx::kKeyReturn});
        EXPECT_THAT(shown.controls.Items(CPathListDlg::kList), ElementsAre("a", "b"));
        EXPECT_EQ(shown.controls.Selection(CPathListDlg::kList), 1);
        // The selection moves along with the entry: "b" goes from 1 to 0 and stays selected.
        ListOf(shown).OnBarCommand(CListBoxEx::kMoveUp);
        EXPECT_THAT(shown.controls.Items(CPathListDlg::kList), ElementsAre("b", "a"));
        EXPECT_EQ(shown.controls.Selection(CPathListDlg::kList), 0);
    });
}

TEST_F(PathListDialogTest, AFolderIsChosenFromTheProjectFolderAndStoredRelative) {
    AnswerBrowsers({"C:\\work\\demo\\src\\inc"});
    const std::string result = Edit("", CPathListDlg::kBrowseFolders, [](Dialog& shown) {
        ListOf(shown).OnBarCommand(CListBoxEx::kNew);
        // Browsing fills the editor but does not confirm the entry: the edit is still open
        // afterwards, and closing the dialog is what stores it.
        EXPECT_FALSE(ListOf(shown).OnNotification({InPlaceNotification::kBrowseClicked}));
        EXPECT_EQ(ListOf(shown).EditorText(), ".\\src\\inc");
        EXPECT_TRUE(ListOf(shown).Editing());
        shown.Click(platform::kIdCancel);
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, platform::DialogRequest::Kind::BrowseFolder);
    EXPECT_EQ(requests[0].title, "Please Select the Floder:");
    // The browser starts in the folder of the project file, with neither the file name nor a
    // closing backslash.
    EXPECT_EQ(requests[0].initialPath, "C:\\work\\demo");
    EXPECT_EQ(result, ".\\src\\inc|");
}

TEST_F(PathListDialogTest, SeveralFilesFillTheEditorAndTheEndOfTheList) {
    AnswerBrowsers({"C:\\work\\demo\\lib\\a.a", "C:\\work\\b.a", "D:\\libs\\c.a"});
    const std::string result = Edit("x.a|", CPathListDlg::kBrowseFiles, [](Dialog& shown) {
        ASSERT_TRUE(ListOf(shown).BeginEdit(0));
        ListOf(shown).OnNotification({InPlaceNotification::kBrowseClicked});
        // The first file goes into the open editor and the others are added at the end of the
        // list. Entry 0 still reads "x.a" in the control until Return confirms the edit.
        EXPECT_EQ(ListOf(shown).EditorText(), ".\\lib\\a.a");
        EXPECT_THAT(shown.controls.Items(CPathListDlg::kList),
                    ElementsAre("x.a", "..\\b.a", "D:\\libs\\c.a"));
        ListOf(shown).OnNotification({InPlaceNotification::kKey, CListBoxEx::kKeyReturn});
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, platform::DialogRequest::Kind::OpenFile);
    EXPECT_EQ(requests[0].filter, "All Files (*.*)|*.*|");
    EXPECT_TRUE(requests[0].multiSelect);
    EXPECT_TRUE(requests[0].hideReadOnly);
    EXPECT_EQ(requests[0].initialPath, "C:\\work\\demo");
    // Each path takes its shortest project form: below the folder as ".\lib\a.a", beside it as
    // "..\b.a", and on another drive in full.
    EXPECT_EQ(result, ".\\lib\\a.a|..\\b.a|D:\\libs\\c.a|");
}

TEST_F(PathListDialogTest, ACancelledBrowserChangesNothing) {
    AnswerBrowsers({});
    const std::string result = Edit("a|", CPathListDlg::kBrowseFiles, [](Dialog& shown) {
        ASSERT_TRUE(ListOf(shown).BeginEdit(0));
        ListOf(shown).OnNotification({InPlaceNotification::kBrowseClicked});
        // The editor keeps its text and stays usable, so closing afterwards stores the same entry
        // again.
        EXPECT_EQ(ListOf(shown).EditorText(), "a");
        shown.Click(platform::kIdCancel);
    });
    EXPECT_EQ(result, "a|");
}

TEST_F(PathListDialogTest, EveryEntryOfALongListComesBack) {
    std::string text;
    for (int i = 0; i < 500; ++i) {
        text += ".\\src\\模块" + std::to_string(i) + "|";
    }
    // The leading "|" here closes an empty entry, since the loop's last one already ended in its
    // own. Together with the paths of 259 and 260 characters, that makes 500 + 1 + 2 = 503
    // entries.
    text += "|C:\\" + std::string(256, 'p') + "|C:\\" + std::string(257, 'q') + "|";
    std::size_t shown = 0;
    const std::string result = Edit(text, CPathListDlg::kBrowseFolders, [&](Dialog& dialog) {
        shown = dialog.controls.Items(CPathListDlg::kList).size();
        // Entry 499 is the last of the loop. Moving it down swaps it with the empty entry at 500
        // and moving it up swaps it back, so the text must come out as it went in.
        ListOf(dialog).Select(499);
        ListOf(dialog).OnBarCommand(CListBoxEx::kMoveDown);
        ListOf(dialog).OnBarCommand(CListBoxEx::kMoveUp);
    });
    EXPECT_EQ(shown, 503u);
    EXPECT_EQ(result, text);
}

TEST(PathListDialog, WithoutWindowsTheListStaysAsGiven) {
    CPathListDlg editor("Select Path:", "a;b", nullptr, CPathListDlg::kBrowseFolders, kProject);
    EXPECT_FALSE(editor.Run(nullptr));
    EXPECT_EQ(editor.PathList(), "a;b");
}

}  // namespace
