// The real dialogs, without a hook, answered through their windows.
#include <windows.h>

#include <commdlg.h>
#include <dlgs.h>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/test_folder.h"
#include "platform/win32/dialog_robot.h"

namespace {

using platform_test::DialogRobot;
using platform_test::Press;
using platform_test::TextOf;

// The folder browser's status line and title, as the shell numbers them.
constexpr int kBrowseTitle = 0x3742;
constexpr int kBrowseStatus = 0x3743;

// Reads the entries through messages, so it works on a combo box that belongs to another thread.
// Each buffer has one character more than the text because CB_GETLBTEXT also writes a closing
// zero; the returned length then trims it.
std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string item(static_cast<std::size_t>(SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1,
                         '\0');
        item.resize(static_cast<std::size_t>(
            SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        items.push_back(item);
    }
    return items;
}

// The file name field of a file dialog: a combo box with an edit in the newer dialogs, an edit in
// the older ones.
void TypeFileName(HWND dialog, const std::string& name) {
    HWND field = GetDlgItem(dialog, cmb13);
    if (field == nullptr) {
        field = GetDlgItem(dialog, edt1);
    }
    SetWindowTextA(field, name.c_str());
}

class DialogsTest : public ::testing::Test {
protected:
    // Clears any hook still set in this process, so that the requests below reach the real
    // dialogs.
    void SetUp() override { platform::SetDialogHook(nullptr); }
};

TEST_F(DialogsTest, MessageBoxShowsItsTextsAndReturnsTheButtonPressed) {
    std::string caption;
    // The robot has to exist before ShowMessageBox, which returns only after a button is pressed.
    // The lambda writes caption on the robot's thread, and Acted joins that thread, so the checks
    // below read it after the write. The other tests here follow the same order.
    DialogRobot robot([&](HWND dialog) {
        caption = TextOf(dialog);
        Press(dialog, IDNO);
    });
    const int answer = platform::ShowMessageBox(nullptr, "继续吗?", "提示",
                                                platform::kMbYesNo | platform::kMbIconQuestion);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(answer, platform::kIdNo);
    EXPECT_EQ(caption, "提示");
}

TEST_F(DialogsTest, OpenFileOffersTheFilterAndReturnsTheChosenPath) {
    platform_test::TestFolder folder;
    // The request asks for a file that exists, so the file is made before the dialog opens.
    ASSERT_TRUE(platform::WriteWholeFile(folder / "报告.txt", "x"));
    const std::string current = platform::CurrentFolder();
    std::string caption;
    std::vector<std::string> types;
    DialogRobot robot([&](HWND dialog) {
        caption = TextOf(dialog);
        // The file type list has to be read before the button is pressed, because the controls go
        // away with the dialog.
        types = ComboItems(GetDlgItem(dialog, cmb1));
        // Only the bare name is typed. The folder in the expected path comes from initialPath,
        // which shows that the dialog opened there.
        TypeFileName(dialog, "报告.txt");
        Press(dialog, IDOK);
    });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.title = "选择文件";
    // Each entry is a label and its pattern, and two bars close the list. The combo box shows only
    // the labels, so these two pairs give "Text (*.txt)" and "All Files (*.*)".
    request.filter = "Text (*.txt)|*.txt|All Files (*.*)|*.*||";
    request.initialPath = folder.Path();
    request.mustExist = true;
    request.hideReadOnly = true;
    const auto chosen = platform::ChooseFile(request);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(chosen, folder / "报告.txt");
    EXPECT_EQ(caption, "选择文件");
    EXPECT_EQ(types, (std::vector<std::string>{"Text (*.txt)", "All Files (*.*)"}));
    // Choosing a file elsewhere leaves the process's current folder alone.
    EXPECT_EQ(platform::CurrentFolder(), current);
}

// The label and pattern are followed by a single bar here, where the other filters end in two. The
// list must still hold exactly one entry, with no blank or stray one after it.
TEST_F(DialogsTest, FilterWithOneClosingBarStillEndsTheList) {
    platform_test::TestFolder folder;
    std::vector<std::string> types;
    DialogRobot robot([&](HWND dialog) {
        types = ComboItems(GetDlgItem(dialog, cmb1));
        Press(dialog, IDCANCEL);
    });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.filter = "All Files (*.*)|*.*|";
    request.initialPath = folder.Path();
    // A cancelled dialog gives no value at all, which a caller can tell from an empty path.
    EXPECT_EQ(platform::ChooseFile(request), std::nullopt);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(types, std::vector<std::string>{"All Files (*.*)"});
}

TEST_F(DialogsTest, SaveFileStartsWithTheInitialFile) {
    platform_test::TestFolder folder;
    // Nothing is typed, so the name that comes back can only be the one the dialog was opened
    // with.
    DialogRobot robot([&](HWND dialog) { Press(dialog, IDOK); });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::SaveFile;
    request.filter = "All Files (*.*)|*.*||";
    // Here the initial path names a file, not a folder, so it has to supply both the starting
    // folder and the name in the field. The file doesn't exist yet, which a save request must
    // accept.
    request.initialPath = folder / "new.txt";
    const auto chosen = platform::ChooseFile(request);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(chosen, folder / "new.txt");
}

TEST_F(DialogsTest, SeveralFilesComeBackWithTheirFolder) {
    platform_test::TestFolder folder;
    ASSERT_TRUE(platform::WriteWholeFile(folder / "a.c", "x"));
    ASSERT_TRUE(platform::WriteWholeFile(folder / "源.c", "x"));
    DialogRobot robot([&](HWND dialog) {
        // Several names go into the one field, each in quotes with a blank between them. The
        // dialog looks them up in its current folder, and the result must be a full path for each,
        // in this test in the order typed.
        TypeFileName(dialog, "\"a.c\" \"源.c\"");
        Press(dialog, IDOK);
    });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.filter = "All Files (*.*)|*.*||";
    request.initialPath = folder.Path();
    request.multiSelect = true;
    const std::vector<std::string> chosen = platform::ChooseFiles(request);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(chosen, (std::vector<std::string>{folder / "a.c", folder / "源.c"}));
}

// The typed name "script" has no extension, so "ini" is added after a dot and the result is
// "script.ini". The default extension is given without its dot.
TEST_F(DialogsTest, ANameTypedWithoutExtensionGetsTheDefaultOne) {
    platform_test::TestFolder folder;
    DialogRobot robot([&](HWND dialog) {
        TypeFileName(dialog, "script");
        Press(dialog, IDOK);
    });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::SaveFile;
    request.filter = "Scripts (*.ini)|*.ini||";
    request.initialPath = folder.Path();
    request.defaultExtension = "ini";
    const auto chosen = platform::ChooseFile(request);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(chosen, folder / "script.ini");
}

TEST_F(DialogsTest, FolderBrowserStartsAtTheInitialFolderAndShowsItsPath) {
    platform_test::TestFolder folder;
    ASSERT_TRUE(platform::MakeFolder(folder / "输出"));
    std::string title;
    std::string status;
    // Title and status are copied before OK is pressed, while their controls still exist. Nothing
    // is selected by the robot, so both the status line and the chosen folder must come from
    // initialPath. The folder's Chinese name also has to survive the way into the browser and
    // back.
    DialogRobot robot([&](HWND dialog) {
        title = TextOf(GetDlgItem(dialog, kBrowseTitle));
        status = TextOf(GetDlgItem(dialog, kBrowseStatus));
        Press(dialog, IDOK);
    });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::BrowseFolder;
    request.title = "请选择目录:";
    request.initialPath = folder / "输出";
    const auto chosen = platform::ChooseFolder(request);
    ASSERT_TRUE(robot.Acted());
    EXPECT_EQ(chosen, folder / "输出");
    EXPECT_EQ(title, "请选择目录:");
    EXPECT_EQ(status, folder / "输出");
}

TEST_F(DialogsTest, CancelledFolderBrowserChoosesNothing) {
    DialogRobot robot([&](HWND dialog) { Press(dialog, IDCANCEL); });
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::BrowseFolder;
    request.title = "x";
    EXPECT_EQ(platform::ChooseFolder(request), std::nullopt);
    // The missing result counts as a cancel only if the robot really found the browser and pressed
    // the button.
    EXPECT_TRUE(robot.Acted());
}

}  // namespace
