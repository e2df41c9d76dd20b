// A paste into an edit of an ANSI window, as the system's dialogs make them: what the code page
// lacks is refused and named, never pasted as its best fit.
#include <gmock/gmock.h>

#include "platform/platform.h"
#include "toolkit/unstorable_paste.h"
#include "toolkit/window_controls.h"
#include "ui/sheet_robot.h"

namespace {

using ::testing::ElementsAre;

class UnstorablePasteTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetDialogHook([this](const platform::DialogRequest& request) {
            messages.push_back(request.text);
            return platform::DialogAnswer{};
        });
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_AUTOHSCROLL, 0, 0, 200, 20, parent,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent);
        platform::SetDialogHook(nullptr);
    }

    std::vector<std::string> messages;
    HWND parent = nullptr;
    HWND edit = nullptr;
};

TEST_F(UnstorablePasteTest, TheGuardPastesWhatTheCodePageHoldsAndNamesTheRest) {
    ASSERT_FALSE(IsWindowUnicode(edit));
    toolkit::UnstorablePasteGuard guard;
    guard.GuardEdits(parent);
    ui_test::PasteInto(edit, L"a\u00D0b\u4E2D\u00D0");
    EXPECT_EQ(toolkit::WindowText(edit), "ab中");
    EXPECT_THAT(messages, ElementsAre("项目的文本不能保存这些字符，未接受：U+00D0"));

    messages.clear();
    ui_test::PasteInto(edit, L"plain");
    EXPECT_EQ(toolkit::WindowText(edit), "plain");
    EXPECT_TRUE(messages.empty());
}

TEST_F(UnstorablePasteTest, WithoutTheGuardAnAnsiEditTakesTheBestFit) {
    // What the guard is for: the edit converts the clipboard's text itself.
    ui_test::PasteInto(edit, L"a\u00D0b");
    EXPECT_NE(toolkit::WindowText(edit), "ab");
}

}  // namespace
