// The settings sheet's windows for the tests of its logic: runs the page protocol in the order
// comctl32's property sheet does, over fake controls, while a script plays the user. A page is
// created (OnInitDialog) when it is first shown; switching tabs leaves the current page
// (OnKillActive) before the next one is activated; Apply and OK leave the current page and apply
// every page created so far, and Apply activates the current page again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings_session.h"
#include "support/fake_controls.h"

class ScriptedSheet final : public SheetWindows {
public:
    using Script = std::function<void(ScriptedSheet& sheet)>;

    // A script that does nothing cancels the sheet.
    explicit ScriptedSheet(Script script = nullptr);
    ~ScriptedSheet() override;

    int Run(CVexaGccSettingDlg& sheet) override;

    // The user's actions.
    void SwitchTo(int page);
    void Apply();
    void Ok();
    void Cancel();
    void DefaultValues();
    // On the active page: a control's value changes, and the page hears of it.
    void Click(int id);
    void Check(int id, int state);
    void Select(int id, int index);
    void Type(int id, const std::string& text);
    // The edit loses the focus (the user tabs or clicks away), and the page hears of it.
    void LeaveField(int id);
    // Type, then LeaveField.
    void Enter(int id, const std::string& text);

    CVexaPropertyPage& ActivePage();
    FakeControls& ControlsOf(int page);
    int Active() const { return active_; }
    bool ApplyEnabled() const { return applyEnabled_; }
    CVexaGccSettingDlg& Sheet() { return *sheet_; }

    // What shows the dialogs that the pages open, lent to the sheet's session while it runs.
    ModalDialogRunner dialogs;

    // How often the sheet ran, and the tab texts, title and pages it last showed.
    int runs = 0;
    std::vector<std::string> tabTexts;
    std::string title;
    // The protocol's calls, as "init N", "set N", "kill N", "apply N".
    std::vector<std::string> calls;

private:
    class Site;
    void Show(int page);
    bool Leave();
    void ApplyAll();

    Script script_;
    CVexaGccSettingDlg* sheet_ = nullptr;
    std::map<int, std::unique_ptr<Site>> sites_;
    int active_ = -1;
    int result_ = 0;
    bool ended_ = false;
    bool applyEnabled_ = false;
};
