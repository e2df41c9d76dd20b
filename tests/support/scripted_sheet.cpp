#include "support/scripted_sheet.h"

#include <utility>

class ScriptedSheet::Site final : public PageSite {
public:
    explicit Site(ScriptedSheet& sheet) : sheet_(sheet) {}
    Controls& DialogControls() override { return controls; }
    platform::WindowHandle DialogWindow() override { return nullptr; }
    void EndDialog(int) override {}
    void SetPageModified() override { sheet_.applyEnabled_ = true; }
    void SendSettingsApplied() override { sheet_.sheet_->OnSettingsApplied(); }

    FakeControls controls;

private:
    ScriptedSheet& sheet_;
};

ScriptedSheet::ScriptedSheet(Script script) : script_(std::move(script)) {}

ScriptedSheet::~ScriptedSheet() = default;

int ScriptedSheet::Run(CVexaGccSettingDlg& sheet) {
    ++runs;
    sheet_ = &sheet;
    sites_.clear();
    active_ = -1;
    ended_ = false;
    result_ = platform::kIdCancel;
    applyEnabled_ = false;
    tabTexts = sheet.TabTexts();
    title = sheet.Title();
    ModalDialogRunner before = std::exchange(sheet.Session().modalDialogs, dialogs);
    Show(sheet.StartPage());
    if (script_) {
        script_(*this);
    }
    sheet.Session().modalDialogs = std::move(before);
    sites_.clear();
    sheet_ = nullptr;
    return result_;
}

void ScriptedSheet::Show(int page) {
    CVexaPropertyPage& logic = *sheet_->Pages().at(static_cast<std::size_t>(page));
    // The insertion fails for a page shown before, which then keeps its controls and is not
    // initialised again.
    auto [site, added] = sites_.try_emplace(page, nullptr);
    if (added) {
        site->second = std::make_unique<Site>(*this);
        // Attached before OnInitDialog, so that the page has controls to fill.
        logic.AttachPage(site->second.get());
        calls.push_back("init " + std::to_string(page));
        logic.OnInitDialog();
    }
    active_ = page;
    calls.push_back("set " + std::to_string(page));
    logic.OnSetActive();
}

bool ScriptedSheet::Leave() {
    calls.push_back("kill " + std::to_string(active_));
    // False means that the page refuses to be left; the callers then neither switch, apply nor
    // close.
    return ActivePage().OnKillActive();
}

void ScriptedSheet::ApplyAll() {
    for (auto& [page, site] : sites_) {
        calls.push_back("apply " + std::to_string(page));
        sheet_->Pages().at(static_cast<std::size_t>(page))->OnApply();
    }
}

void ScriptedSheet::SwitchTo(int page) {
    if (!ended_ && Leave()) {
        Show(page);
    }
}

void ScriptedSheet::Apply() {
    if (ended_ || !Leave()) {
        return;
    }
    ApplyAll();
    // Cleared after the pages have applied, which also drops a change reported during OnApply, but
    // before OnSetActive, whose report would stay.
    applyEnabled_ = false;
    calls.push_back("set " + std::to_string(active_));
    ActivePage().OnSetActive();
}

void ScriptedSheet::Ok() {
    if (ended_ || !Leave()) {
        return;
    }
    ApplyAll();
    result_ = platform::kIdOk;
    ended_ = true;
}

// Neither leaves nor applies a page, so a page cannot refuse it.
void ScriptedSheet::Cancel() {
    result_ = platform::kIdCancel;
    ended_ = true;
}

void ScriptedSheet::DefaultValues() {
    sheet_->OnDefaultValues(active_);
}

void ScriptedSheet::Click(int id) {
    ActivePage().OnCommand(id, ControlEvent::Clicked);
}

void ScriptedSheet::Check(int id, int state) {
    // The state is set before the page hears of the click, because its handler may read it.
    ControlsOf(active_).SetCheck(id, state);
    ActivePage().OnCommand(id, ControlEvent::Clicked);
}

void ScriptedSheet::Select(int id, int index) {
    ControlsOf(active_).SetSelection(id, index);
    ActivePage().OnCommand(id, ControlEvent::SelectionChanged);
}

void ScriptedSheet::Type(int id, const std::string& text) {
    ControlsOf(active_).SetText(id, text);
    ActivePage().OnCommand(id, ControlEvent::TextChanged);
}

void ScriptedSheet::LeaveField(int id) {
    ActivePage().OnCommand(id, ControlEvent::FocusLost);
}

void ScriptedSheet::Enter(int id, const std::string& text) {
    Type(id, text);
    LeaveField(id);
}

CVexaPropertyPage& ScriptedSheet::ActivePage() {
    return *sheet_->Pages().at(static_cast<std::size_t>(active_));
}

FakeControls& ScriptedSheet::ControlsOf(int page) {
    return sites_.at(page)->controls;
}
