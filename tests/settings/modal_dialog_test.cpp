// Dialogs that a page opens over itself: ended by their logic's OK and Cancel.
#include <gtest/gtest.h>

#include "settings/modal_dialog.h"
#include "support/scripted_dialog.h"

namespace {

class NameDialog : public DialogLogic {
public:
    // Exchange runs both ways through this one call: control 100 shows name when the dialog opens,
    // and name takes the control's text on OK.
    void DoDataExchange(DataExchange& exchange) override { exchange.Text(100, name); }
    std::string name = "first";
};

TEST(ModalDialog, OkTakesTheControlsAndCancelLeavesTheMembers) {
    NameDialog dialog;
    ScriptedDialogs dialogs({
        [](ScriptedDialogs::Dialog& shown) {
            EXPECT_EQ(shown.controls.Text(100), "first");
            shown.Type(100, "typed");
            shown.Click(platform::kIdOk);
        },
        [](ScriptedDialogs::Dialog& shown) {
            shown.Type(100, "dropped");
            shown.Click(platform::kIdCancel);
        },
    });
    EXPECT_EQ(RunModalDialog(dialogs.Runner(), dialog, 7, nullptr), platform::kIdOk);
    EXPECT_EQ(dialog.name, "typed");
    EXPECT_EQ(RunModalDialog(dialogs.Runner(), dialog, 7, nullptr), platform::kIdCancel);
    EXPECT_EQ(dialog.name, "typed");
    EXPECT_EQ(RunModalDialog(dialogs.Runner(), dialog, 8, nullptr),
              platform::kIdCancel);  // no script left
    EXPECT_EQ(dialogs.opened, (std::vector<int>{7, 7, 8}));
}

TEST(ModalDialog, NoDialogWithoutARunner) {
    NameDialog dialog;
    EXPECT_EQ(RunModalDialog(nullptr, dialog, 7, nullptr), -1);
}

}  // namespace
