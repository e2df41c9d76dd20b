// Message boxes, file dialogs and debug output, answered through the hook.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/scoped_env.h"

namespace {

using platform::DialogAnswer;
using platform::DialogRequest;

// Installs a hook that records every request and answers with answer_.
class DialogsTest : public ::testing::Test {
protected:
    // The hook captures this and reads answer_ at the time of the call, so a test can change the
    // answer between two dialogs. Requests are copied, which lets a test inspect them after the
    // dialog has returned.
    DialogsTest() {
        platform::SetDialogHook([this](const DialogRequest& request) {
            requests_.push_back(request);
            return answer_;
        });
    }
    // The hook points at this object, so it has to go before the members do; a later dialog would
    // otherwise use a destroyed fixture.
    ~DialogsTest() override { platform::SetDialogHook(nullptr); }

    // In the order of the calls: requests_[1] belongs to the second dialog of a test.
    std::vector<DialogRequest> requests_;
    // Message boxes take the button, a single choice takes path, and a multiple choice takes paths
    // or else path.
    DialogAnswer answer_;
};

TEST_F(DialogsTest, MessageBoxesGoToTheHook) {
    answer_.button = platform::kIdNo;
    // Its address merely serves as a recognizable owner; the value is not used.
    int owner = 0;
    const int pressed = platform::ShowMessageBox(&owner, "Delete it?", "Vexa",
                                                 platform::kMbYesNo | platform::kMbIconQuestion);
    EXPECT_EQ(pressed, platform::kIdNo);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, DialogRequest::Kind::MessageBox);
    EXPECT_EQ(requests_[0].owner, &owner);
    EXPECT_EQ(requests_[0].text, "Delete it?");
    EXPECT_EQ(requests_[0].title, "Vexa");
    EXPECT_EQ(requests_[0].style, platform::kMbYesNo | platform::kMbIconQuestion);
}

// Opening a file and browsing for a folder reach the same hook, and the request's kind tells them
// apart. The caller's filter, starting path and mustExist flag must arrive unchanged.
TEST_F(DialogsTest, FileDialogsGiveTheHooksChoice) {
    DialogRequest open;
    open.kind = DialogRequest::Kind::OpenFile;
    open.title = "Choose a file";
    open.filter = "C files|*.c;*.h||";
    open.initialPath = R"(C:\work)";
    open.mustExist = true;
    answer_.path = R"(C:\work\main.c)";
    EXPECT_EQ(platform::ChooseFile(open), R"(C:\work\main.c)");
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].kind, DialogRequest::Kind::OpenFile);
    EXPECT_EQ(requests_[0].filter, "C files|*.c;*.h||");
    EXPECT_EQ(requests_[0].initialPath, R"(C:\work)");
    EXPECT_TRUE(requests_[0].mustExist);

    DialogRequest browse;
    browse.kind = DialogRequest::Kind::BrowseFolder;
    // answer_ still holds the path of the first dialog, so it has to be reset before the second.
    answer_.path = std::nullopt;  // cancelled
    EXPECT_EQ(platform::ChooseFolder(browse), std::nullopt);
    ASSERT_EQ(requests_.size(), 2u);
    EXPECT_EQ(requests_[1].kind, DialogRequest::Kind::BrowseFolder);
}

// A hook may fill paths or just path. ChooseFiles returns the list in the first case and a list of
// one in the second; with neither set the result is empty, which stands for a cancelled dialog.
TEST_F(DialogsTest, SeveralFilesComeFromTheHooksList) {
    DialogRequest open;
    open.kind = DialogRequest::Kind::OpenFile;
    open.multiSelect = true;
    open.defaultExtension = "a";
    answer_.paths = {R"(C:\lib\a.a)", R"(C:\lib\b.a)"};
    EXPECT_EQ(platform::ChooseFiles(open),
              (std::vector<std::string>{R"(C:\lib\a.a)", R"(C:\lib\b.a)"}));
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_TRUE(requests_[0].multiSelect);
    EXPECT_EQ(requests_[0].defaultExtension, "a");
    // The earlier list is emptied first, so that the single path is the sole answer left.
    answer_.paths.clear();
    answer_.path = R"(C:\lib\c.a)";  // a hook that gives one file
    EXPECT_EQ(platform::ChooseFiles(open), std::vector<std::string>{R"(C:\lib\c.a)"});
    answer_.path.reset();
    EXPECT_TRUE(platform::ChooseFiles(open).empty());
}

// The hook is replaced while it is still running, so the running one must stay usable until it
// returns. The first box therefore still answers Yes from the outer hook, and the second reaches
// the inner one and gets No.
TEST_F(DialogsTest, AHookMayReplaceItself) {
    // This takes the place of the fixture's hook, so requests_ and answer_ play no part here.
    platform::SetDialogHook([](const DialogRequest&) {
        platform::SetDialogHook([](const DialogRequest&) {
            return DialogAnswer{platform::kIdNo, {}, {}};
        });
        return DialogAnswer{platform::kIdYes, {}, {}};
    });
    EXPECT_EQ(platform::ShowMessageBox(nullptr, "first", "t", platform::kMbYesNo),
              platform::kIdYes);
    EXPECT_EQ(platform::ShowMessageBox(nullptr, "second", "t", platform::kMbYesNo),
              platform::kIdNo);
}

#ifndef _WIN32

TEST(DialogsWithoutHook, MessageBoxesPrintAndAnswerTheHarmlessWay) {
    platform::SetDialogHook(nullptr);
    ::testing::internal::CaptureStderr();
    const int ok = platform::ShowMessageBox(nullptr, "Build finished", "Vexa", platform::kMbOk);
    const int yes = platform::ShowMessageBox(nullptr, "Save?", "Vexa",
                                             platform::kMbYesNo | platform::kMbIconQuestion);
    const int okCancel = platform::ShowMessageBox(nullptr, "Go on?", "Q", platform::kMbOkCancel);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "lodestar: error: Vexa: Build finished\nlodestar: Vexa: Save?\nlodestar: Q: Go on?\n");
    EXPECT_EQ(ok, platform::kIdOk);
    EXPECT_EQ(yes, platform::kIdYes);
    EXPECT_EQ(okCancel, platform::kIdOk);
}

// The results match those of a hook that gives no path, so callers handle both in the same way.
TEST(DialogsWithoutHook, FileDialogsAreCancelled) {
    platform::SetDialogHook(nullptr);
    DialogRequest request;
    request.kind = DialogRequest::Kind::OpenFile;
    EXPECT_EQ(platform::ChooseFile(request), std::nullopt);
    EXPECT_TRUE(platform::ChooseFiles(request).empty());
    request.kind = DialogRequest::Kind::BrowseFolder;
    EXPECT_EQ(platform::ChooseFolder(request), std::nullopt);
}

// Both halves run in one process, so the setting must not be remembered from the first call: the
// same function is silent in one block and prints in the next. The blocks end each ScopedEnv
// before the following one starts.
TEST(DebugOutput, GoesToStandardErrorOnlyWhenAsked) {
    {
        platform_test::ScopedEnv off("LODESTAR_DEBUG_OUTPUT", std::nullopt);
        ::testing::internal::CaptureStderr();
        platform::DebugOutput("hidden\n");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    {
        platform_test::ScopedEnv on("LODESTAR_DEBUG_OUTPUT", "1");
        ::testing::internal::CaptureStderr();
        platform::DebugOutput("shown\n");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown\n");
    }
}

#endif

}  // namespace
