#include "settings/assembler_page.h"

#include <algorithm>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"
#include "toolchain/assembler_options.h"

CAsmParamPage::CAsmParamPage(SettingsContext& context, const Elements& elements)
    : CSourceParamPage(kTemplate, kIds, key::kAsmModified, context, elements) {}

void CAsmParamPage::ExchangeToolValues(DataExchange& exchange) {
    // Box i stands for field i, so the order of kChecks is also the order of the stored numbers.
    for (std::size_t i = 0; i < kChecks.size(); ++i) {
        exchange.Check(kChecks[i], code[i]);
    }
}

void CAsmParamPage::LoadFromElement() {
    ProjectElement* section = Section();
    if (section == nullptr) {
        return;
    }
    ReadTexts();
    ReadFields(AttributeText(section, key::kCode), code);
    RefreshPreview();
}

std::string CAsmParamPage::BuildPreview() const {
    const Elements& edited = Edited();
    return BuildAssemblerOptions(Model(), edited.section, edited.owner, edited.context,
                                 edited.objectName.c_str());
}

bool CAsmParamPage::OnToolCommand(int id, ControlEvent event) {
    if (event != ControlEvent::Clicked ||
        std::find(kChecks.begin(), kChecks.end(), id) == kChecks.end()) {
        return false;
    }
    UpdateData(true);
    WriteValue(key::kCode, FormatFields(code));
    return true;
}

void CAsmParamPage::RestoreDefaults() {
    if (ProjectElement* section = Section()) {
        ClearTexts();
        const SettingsLevel level = ProjectLevel() ? SettingsLevel::Project : SettingsLevel::File;
        section->SetAttribute(key::kCode,
                              DefaultValue(element::kAssembler, key::kCode, level).c_str());
    }
    MarkRestored();
}
