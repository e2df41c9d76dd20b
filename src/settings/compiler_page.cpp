#include "settings/compiler_page.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "settings/page_exchange.h"
#include "toolchain/compiler_options.h"

namespace {

using settings::Kind;
using settings::Setting;

// The rows of the page's own controls: the two lists ("Code", "Opt") and the fields of
// "Language", whose check boxes and list the page takes from the table. A new check box of the
// compiler is a new field of "Language".
bool OnPage(const Setting& row) {
    const std::string_view key = row.key;
    return row.control != 0 && (row.kind == Kind::Flag || row.kind == Kind::Choice) &&
           (key == key::kLanguage || key == key::kCode || key == key::kOptimize);
}

// The entries of a list, with the entry of the level above at file level.
std::vector<std::string> Entries(const Setting& row, bool fileLevel) {
    std::vector<std::string> entries;
    for (const settings::Choice& choice : row.choices) {
        entries.emplace_back(choice.text);
    }
    if (fileLevel) {
        entries.emplace_back(CSourceParamPage::kInheritEntry);
    }
    return entries;
}

const Setting* RowOfControl(int id) {
    for (const Setting& row : settings::SectionRows(element::kC)) {
        if (row.control == id && OnPage(row)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

CCParamPage::CCParamPage(SettingsContext& context, const Elements& elements)
    : CSourceParamPage(kTemplate, kIds, key::kCModified, context, elements) {}

int& CCParamPage::ValueOf(const Setting& row) {
    if (row.field >= 0) {
        return language[static_cast<std::size_t>(row.field)];
    }
    return row.key == std::string_view(key::kCode) ? standard : optimization;
}

bool CCParamPage::OnInitDialog() {
    for (const Setting& row : settings::SectionRows(element::kC)) {
        if (OnPage(row) && row.kind == Kind::Choice) {
            controls().SetItems(row.control, Entries(row, !ProjectLevel()));
        }
    }
    return CSourceParamPage::OnInitDialog();
}

void CCParamPage::ExchangeToolValues(DataExchange& exchange) {
    for (const Setting& row : settings::SectionRows(element::kC)) {
        if (!OnPage(row)) {
            continue;
        }
        if (row.kind == Kind::Choice) {
            ExchangeChoice(exchange, controls(), row.control, ValueOf(row));
        } else {
            exchange.Check(row.control, ValueOf(row));
        }
    }
}

void CCParamPage::LoadFromElement() {
    ProjectElement* section = Section();
    if (section == nullptr) {
        return;
    }
    ReadTexts();
    if (AttributeText(section, key::kCode).empty()) {
        section->SetAttribute(key::kCode, "5");
    }
    standard = AttributeNumber(section, key::kCode);
    optimization = AttributeNumber(section, key::kOptimize);
    ReadFields(AttributeText(section, key::kLanguage), language);
    RefreshPreview();
}

std::string CCParamPage::BuildPreview() const {
    const Elements& edited = Edited();
    return BuildCompilerOptions(Model(), edited.section, edited.owner, edited.context,
                                edited.objectName.c_str());
}

bool CCParamPage::OnToolCommand(int id, ControlEvent event) {
    const Setting* row = RowOfControl(id);
    if (row == nullptr) {
        return false;
    }
    const ControlEvent expected =
        row->kind == Kind::Choice ? ControlEvent::SelectionChanged : ControlEvent::Clicked;
    if (event != expected) {
        return false;
    }
    UpdateData(true);
    WriteValue(row->key, row->field >= 0 ? FormatFields(language) : std::to_string(ValueOf(*row)));
    return true;
}

void CCParamPage::RestoreDefaults() {
    if (ProjectElement* section = Section()) {
        ClearTexts();
        const SettingsLevel level = ProjectLevel() ? SettingsLevel::Project : SettingsLevel::File;
        for (const char* name : {key::kCode, key::kOptimize, key::kLanguage}) {
            section->SetAttribute(name, DefaultValue(element::kC, name, level).c_str());
        }
    }
    MarkRestored();
}
