// The path list editor in real windows under Wine: the button bar, the in-place editor with its
// keys and browse button, the list's keys, dragging, and the list it gives back when its close
// box is pressed.
#include <functional>
#include <thread>

#include <gmock/gmock.h>

#include "settings/modal_dialog.h"
#include "settings/path_list_dialog.h"
#include "toolkit/template_dialog.h"
#include "ui/path_list_robot.h"
#include "ui/sheet_robot.h"
#include "ui/window_extensions.h"

namespace {

using ::testing::ElementsAre;
using ui_test::PathListRobot;

constexpr const char* kProject = "Z:\\work\\demo\\demo.prj";

class PathListWindowTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetDialogHook(nullptr); }

    const toolkit::WindowExtensions extensions = ui::SettingsWindowExtensions();
    const ModalDialogRunner windows = toolkit::ModalDialogsInWindows(extensions);

    // Runs the editor over text while script plays the user; the list it gives back.
    std::string Edit(const std::string& text, int mode,
                     std::function<void(PathListRobot& robot)> script) {
        CPathListDlg editor("Select Path:", text, nullptr, mode, kProject);
        const DWORD thread = GetCurrentThreadId();
        bool acted = false;
        std::thread robot([&] {
            HWND dialog = ui_test::WaitForDialog(thread, "Select Path:");
            if (dialog == nullptr) {
                return;
            }
            PathListRobot user(dialog);
            script(user);
            acted = true;
            if (IsWindow(dialog)) {
                user.Close();
            }
        });
        EXPECT_TRUE(editor.Run(windows));
        robot.join();
        EXPECT_TRUE(acted);
        return editor.PathList();
    }
};

TEST_F(PathListWindowTest, NewEntriesAreTypedInPlaceAndEscapeTakesANewOneAway) {
    const std::string result =
        Edit(".\\inc|", CPathListDlg::kBrowseFolders, [](PathListRobot& user) {
            EXPECT_THAT(user.Items(), ElementsAre(".\\inc"));
            ASSERT_NE(user.Bar(), nullptr);
            user.ClickBar(0);  // New
            ASSERT_TRUE(user.Editing());
            // The new entry is in the list as an empty one from the start. Return fills it, while
            // Escape below removes it again.
            EXPECT_THAT(user.Items(), ElementsAre(".\\inc", ""));
            EXPECT_TRUE(IsWindowVisible(user.BrowseButton()));
            user.Type(".\\src");
            user.Key(user.Editor(), VK_RETURN);
            EXPECT_FALSE(user.Editing());
            EXPECT_THAT(user.Items(), ElementsAre(".\\inc", ".\\src"));

            user.ClickBar(0);
            ASSERT_TRUE(user.Editing());
            user.Key(user.Editor(), VK_ESCAPE);
            EXPECT_FALSE(user.Editing());
            EXPECT_THAT(user.Items(), ElementsAre(".\\inc", ".\\src"));
        });
    EXPECT_EQ(result, ".\\inc|.\\src|");
}

TEST_F(PathListWindowTest, TheListsKeysEditDeleteAndMove) {
    const std::string result =
        Edit("a|b|c|", CPathListDlg::kBrowseFolders, [](PathListRobot& user) {
            // F2 edits the current entry; Escape leaves it as it was.
            user.Key(user.List(), VK_F2);
            ASSERT_TRUE(user.Editing());
            user.Type("changed");
            user.Key(user.Editor(), VK_ESCAPE);
            EXPECT_THAT(user.Items(), ElementsAre("a", "b", "c"));

            // The double click also makes entry 1 the current one, and the keys and bar buttons
            // that follow act on it.
            user.DoubleClick(1);
            ASSERT_TRUE(user.Editing());
            user.Type("B");
            user.Key(user.Editor(), VK_RETURN);
            EXPECT_THAT(user.Items(), ElementsAre("a", "B", "c"));

            // The entry B goes from place 1 to 2 and stays selected, so the second Alt+Down finds
            // it last and changes nothing, and Move Up then takes the same entry back.
            user.Key(user.List(), VK_DOWN, true);  // Alt+Down
            EXPECT_THAT(user.Items(), ElementsAre("a", "c", "B"));
            EXPECT_EQ(user.Selection(), 2);
            user.Key(user.List(), VK_DOWN, true);  // the last one stays
            EXPECT_THAT(user.Items(), ElementsAre("a", "c", "B"));
            user.ClickBar(2);  // Move Up
            EXPECT_THAT(user.Items(), ElementsAre("a", "B", "c"));

            user.Key(user.List(), VK_DELETE);
            EXPECT_THAT(user.Items(), ElementsAre("a", "c"));
            // Deleting B left c current at place 1, which is why this second delete takes c and
            // not a.
            user.ClickBar(1);  // Delete
            EXPECT_THAT(user.Items(), ElementsAre("a"));
        });
    EXPECT_EQ(result, "a|");
}

TEST_F(PathListWindowTest, AnEntryIsDraggedToAnotherPlace) {
    const std::string result =
        Edit("a|b|c|d|", CPathListDlg::kBrowseFolders, [](PathListRobot& user) {
            // Entry a ends at index 2 of the new list, with b and c moved up one place, and the
            // selection goes with it. Drag gives false when another window covers the list.
            ASSERT_TRUE(user.Drag(0, 2));
            EXPECT_THAT(user.Items(), ElementsAre("b", "c", "a", "d"));
            EXPECT_EQ(user.Selection(), 2);
        });
    EXPECT_EQ(result, "b|c|a|d|");
}

TEST_F(PathListWindowTest, BrowsingForSeveralFilesFillsTheEditorAndTheEndOfTheList) {
    std::vector<platform::DialogRequest> requests;
    platform::SetDialogHook([&](const platform::DialogRequest& request) {
        requests.push_back(request);
        platform::DialogAnswer answer;
        // Three files for one open edit: the first goes into the editor, and the other two are
        // appended to the list as entries of their own.
        answer.paths = {"Z:\\work\\demo\\lib\\a.a", "Z:\\work\\demo\\lib\\b.a",
                        "Z:\\work\\other\\c.a"};
        return answer;
    });
    const std::string result = Edit("", CPathListDlg::kBrowseFiles, [](PathListRobot& user) {
        user.ClickBar(0);
        ASSERT_TRUE(user.Editing());
        user.ClickBrowse();
        EXPECT_TRUE(user.Editing());  // the button keeps the edit open
        EXPECT_EQ(ui_test::WindowText(user.Editor()), ".\\lib\\a.a");
        // The entry being edited is still empty in the list, since its text lives in the editor
        // until the edit is committed.
        EXPECT_THAT(user.Items(), ElementsAre("", ".\\lib\\b.a", "..\\other\\c.a"));
        // The close box with the edit still open takes what it holds.
    });
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].multiSelect);
    EXPECT_EQ(requests[0].initialPath, "Z:\\work\\demo");
    // Every entry, the last one included, ends in a bar.
    EXPECT_EQ(result, ".\\lib\\a.a|.\\lib\\b.a|..\\other\\c.a|");
}

TEST_F(PathListWindowTest, TheBarLiesOverTheGroupBoxWithTheTitle) {
    // A semicolon separates entries in the input as well as the bar does: "a;b" gives two.
    Edit("a;b", CPathListDlg::kBrowseFolders, [](PathListRobot& user) {
        EXPECT_EQ(ui_test::WindowText(user.Dialog()), "Select Path:");
        HWND group = GetDlgItem(user.Dialog(), CPathListDlg::kGroupBox);
        // The group box is hidden but keeps its place and text, and the bar must cover exactly its
        // rectangle.
        EXPECT_FALSE(IsWindowVisible(group));
        EXPECT_EQ(ui_test::WindowText(group), "Select Path:");
        RECT bar{};
        RECT box{};
        GetWindowRect(user.Bar(), &bar);
        GetWindowRect(group, &box);
        EXPECT_TRUE(EqualRect(&bar, &box));
        EXPECT_THAT(user.Items(), ElementsAre("a", "b"));
    });
}

}  // namespace
