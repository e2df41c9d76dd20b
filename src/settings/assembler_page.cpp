/*
 * Keeps four flags in step between their check boxes and one comma-separated attribute. A click
 * reads the boxes into the code array and writes all four numbers back. The preview is built from
 * the edited elements, not from the array, so a change has to be written before it can show there.
 */
#include "settings/assembler_page.h"

#include <algorithm>
#include <cstdio>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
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
    ScanText(AttributeText(section, key::kCode), "%d,%d,%d,%d", &code[0], &code[1], &code[2],
             &code[3]);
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
    // Four 32-bit values of at most 11 characters, three commas and the terminating zero take 44 +
    // 3 + 1 = 48 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", code[0], code[1], code[2], code[3]);
    WriteValue(key::kCode, text);
    return true;
}

void CAsmParamPage::RestoreDefaults() {
    if (ProjectElement* section = Section()) {
        ClearTexts();
        // At file or group level 2 makes each field take the level above.
        section->SetAttribute(key::kCode, ProjectLevel() ? "0,0,0,0" : "2,2,2,2");
    }
    MarkRestored();
}
