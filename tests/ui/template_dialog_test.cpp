// A dialog from a template with its logic, shown modally in a real window, and the window
// extension of its template.
#include <gtest/gtest.h>

#include "platform/win32/dialog_robot.h"
#include "settings/modal_dialog.h"
#include "toolkit/template_dialog.h"
#include "toolkit/window_extension.h"

namespace {

constexpr int kTemplate = 9001;
constexpr int kEdit = 100;

// One exchange line serves both directions: it fills the edit from name when the dialog opens and
// fills name from the edit on OK.
class NameDialog : public DialogLogic {
public:
    void DoDataExchange(DataExchange& exchange) override { exchange.Text(kEdit, name); }
    std::string name = "first";
};

class CountingExtension : public toolkit::WindowExtension {
public:
    // Keeps a reference, so the counter must outlive the extension and the factory that makes it.
    explicit CountingExtension(int& created) : created_(created) {}
    void OnCreated(HWND) override { ++created_; }

private:
    int& created_;
};

TEST(TemplateDialog, OkTakesTheControlsIntoTheMembersAndCancelLeavesThem) {
    int created = 0;
    toolkit::WindowExtensions extensions;
    extensions.Register(kTemplate, [&](DialogLogic&, const toolkit::WindowExtensions&) {
        return std::make_unique<CountingExtension>(created);
    });
    const ModalDialogRunner windows = toolkit::ModalDialogsInWindows(extensions);

    NameDialog dialog;
    std::string shown;
    platform_test::DialogRobot typing([&](HWND window) {
        shown = platform_test::TextOf(GetDlgItem(window, kEdit));
        SetWindowTextA(GetDlgItem(window, kEdit), "typed");
        platform_test::Press(window, IDOK);
    });
    EXPECT_EQ(RunModalDialog(windows, dialog, kTemplate, nullptr), IDOK);
    ASSERT_TRUE(typing.Acted());
    EXPECT_EQ(shown, "first");
    EXPECT_EQ(dialog.name, "typed");

    platform_test::DialogRobot cancelling([&](HWND window) {
        SetWindowTextA(GetDlgItem(window, kEdit), "dropped");
        platform_test::Press(window, IDCANCEL);
    });
    EXPECT_EQ(RunModalDialog(windows, dialog, kTemplate, nullptr), IDCANCEL);
    ASSERT_TRUE(cancelling.Acted());
    EXPECT_EQ(dialog.name, "typed");
    EXPECT_EQ(created, 2);
    EXPECT_EQ(RunModalDialog(nullptr, dialog, kTemplate, nullptr), -1);
}

}  // namespace
