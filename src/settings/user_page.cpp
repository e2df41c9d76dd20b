/*
 * Moves three pairs of commands and their on/off flags between the attributes of one section
 * element and the dialog's controls. Loading parses each attribute into the members, saving
 * formats the members back, and DoDataExchange ties the members to the controls. One group index
 * addresses kGroups, enabled and commands alike, so the three must keep the same order. The
 * section may be null; loading and saving then change nothing.
 */
#include "settings/user_page.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/user_commands.h"
#include "settings/path_forms.h"

namespace {

constexpr const char* kProgramFilter =
    "Executables (*.exe; *.bat)|*.exe;*.bat|All Files (*.*)|*.*||";

}  // namespace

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
        // An absent attribute leaves the group's flags and commands as they were instead of
        // clearing them.
        const char* stored = section_ != nullptr ? section_->GetAttribute(kGroups[g].key) : nullptr;
        if (stored != nullptr) {
            UserCommands current;
            current.enabled = enabled[g];
            UserCommands read = ReadUserCommands(stored, current);
            enabled[g] = read.enabled;
            commands[g] = read.commands;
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
            // A row without a command is stored as off even when its box is ticked: flags 1, 1
            // with the commands "a.exe" and "" are saved as 1, 0. The member itself is changed,
            // not just the stored text.
            if (commands[g][row].empty()) {
                enabled[g][row] = 0;
            }
        }
        section_->SetAttribute(kGroups[g].key, FormatUserCommands(enabled[g], commands[g]).c_str());
    }
}

void CUserPage::RestoreDefaults() {
    // The defaults go into the element first, because LoadFromElement takes the members from there
    // and UpdateData(false) then shows them.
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
        // The command runs through the command interpreter: a path with blanks is one word only in
        // quotes.
        if (chosen->find_first_of(" \t") != std::string::npos) {
            *chosen = "\"" + *chosen + "\"";
        }
    }
    // Brings the controls' current contents into the members before the chosen path goes in.
    // Without it, the UpdateData(false) below would overwrite text typed in the other rows with
    // older member values.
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
