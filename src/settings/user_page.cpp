#include "settings/user_page.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "settings/path_forms.h"

namespace {

constexpr const char* kProgramFilter =
    "Executables (*.exe; *.bat)|*.exe;*.bat|All Files (*.*)|*.*||";

}  // namespace

bool ReadUserCommands(std::string_view stored, std::array<int, 2>& enabled,
                      std::array<std::string, 2>& commands) {
    commands = {};
    if (stored.find('>') != std::string_view::npos) {
        std::array<std::string, 2> bracketed;
        const int read = ScanText(stored, "%d,%[^>]>#%d,%[^>]>", &enabled[0], &bracketed[0],
                                  &enabled[1], &bracketed[1]);
        for (std::size_t i = 0; i < 2; ++i) {
            // Each command comes with its opening "<".
            const bool opened = !bracketed[i].empty() && bracketed[i].front() == '<';
            commands[i] = opened ? bracketed[i].substr(1) : bracketed[i];
        }
        return read > 0;
    }
    return ScanText(stored, "%d,(%[^)])#%d,(%[^)])", &enabled[0], &commands[0], &enabled[1],
                    &commands[1]) > 0;
}

std::string FormatUserCommands(std::array<int, 2> enabled,
                               const std::array<std::string, 2>& commands) {
    std::string text;
    for (std::size_t i = 0; i < 2; ++i) {
        if (commands[i].empty()) {
            enabled[i] = 0;
        }
        text += (i == 0 ? "" : "#") + std::to_string(enabled[i]) + ",<" + commands[i] + ">";
    }
    return text;
}

CUserPage::CUserPage(SettingsContext& context, ProjectElement* userSection)
    : CVexaPropertyPage(kTemplate), context_(context), section_(userSection) {}

void CUserPage::DoDataExchange(DataExchange& exchange) {
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        for (std::size_t row = 0; row < 2; ++row) {
            exchange.Check(kGroups[g].enable[row], enabled[g][row]);
            exchange.Text(kGroups[g].command[row], commands[g][row]);
        }
    }
}

void CUserPage::LoadFromElement() {
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        const char* stored = section_ != nullptr ? section_->GetAttribute(kGroups[g].key) : nullptr;
        if (stored != nullptr) {
            ReadUserCommands(stored, enabled[g], commands[g]);
        }
    }
}

void CUserPage::SaveToElement() {
    if (section_ == nullptr) {
        return;
    }
    // The order in which the keys are written: before compiling, after and before the build.
    for (std::size_t g : {0u, 2u, 1u}) {
        for (std::size_t row = 0; row < 2; ++row) {
            if (commands[g][row].empty()) {
                enabled[g][row] = 0;
            }
        }
        section_->SetAttribute(kGroups[g].key, FormatUserCommands(enabled[g], commands[g]).c_str());
    }
}

void CUserPage::RestoreDefaults() {
    if (section_ != nullptr) {
        for (const char* name : {key::kBeforeCompile, key::kAfterBuild, key::kBeforeBuild}) {
            section_->SetAttribute(name, defaults::kNoUserCommands);
        }
    }
    OnModify();
    LoadFromElement();
    UpdateData(false);
}

void CUserPage::Browse(std::size_t group, std::size_t row) {
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = site().DialogWindow();
    request.filter = kProgramFilter;
    request.mustExist = true;
    request.hideReadOnly = true;
    std::optional<std::string> chosen = platform::ChooseFile(request);
    if (chosen) {
        MakeProjectRelative(*chosen, context_.model.projectFile);
    }
    UpdateData(true);
    if (chosen) {
        commands[group][row] = *chosen;
    }
    UpdateData(false);
    OnModify();
}

void CUserPage::OnCommand(int id, ControlEvent event) {
    for (std::size_t g = 0; g < std::size(kGroups); ++g) {
        for (std::size_t row = 0; row < 2; ++row) {
            if (id == kGroups[g].browse[row] && event == ControlEvent::Clicked) {
                Browse(g, row);
                return;
            }
            if ((id == kGroups[g].enable[row] && event == ControlEvent::Clicked) ||
                (id == kGroups[g].command[row] && event == ControlEvent::TextChanged)) {
                OnModify();
                return;
            }
        }
    }
}
