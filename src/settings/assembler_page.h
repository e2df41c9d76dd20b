// The assembler page CAsmParamPage ("ASM", template 1053): the settings of "VEXA_AsmParam" at
// project level or for a file or group, with the assembler's options as the preview.
#pragma once

#include <array>

#include "config/settings_table.h"
#include "settings/source_param_page.h"
#include "toolchain/source_settings.h"

class CAsmParamPage final : public CSourceParamPage {
public:
    static constexpr int kTemplate = 1053;
    static constexpr Ids kIds = {1111, 1112, 1117, 1119, 1118, 1006};
    // The check boxes of the "Code" fields, from the settings table, in field order: executable
    // stack, an object file even on errors, warnings are errors (hidden), no warnings.
    static constexpr auto kChecks =
        settings::FlagControls<AssemblerChoices::kCodeFields>(element::kAssembler, key::kCode);
    static constexpr int kWarningsAreErrors =
        settings::ControlOf(element::kAssembler, key::kCode, 2);

    CAsmParamPage(SettingsContext& context, const Elements& elements);

    void LoadFromElement() override;
    void RestoreDefaults() override;
    std::string BuildPreview() const override;

    // The "Code" fields (2 takes the level above).
    std::array<int, AssemblerChoices::kCodeFields> code{};

protected:
    bool OnToolCommand(int id, ControlEvent event) override;
    void ExchangeToolValues(DataExchange& exchange) override;
};
