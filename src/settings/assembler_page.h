// The assembler page CAsmParamPage ("ASM", template 1053): the settings of "VEXA_AsmParam" at
// project level or for a file or group, with the assembler's options as the preview.
#pragma once

#include <array>

#include "settings/source_param_page.h"

class CAsmParamPage final : public CSourceParamPage {
public:
    static constexpr int kTemplate = 1053;
    static constexpr Ids kIds = {1111, 1112, 1117, 1119, 1118, 1006};
    // The check boxes of the four "Code" fields, in field order: executable stack, an object
    // file even on errors, warnings are errors (hidden), no warnings.
    static constexpr std::array<int, 4> kChecks = {1113, 1016, 1020, 1114};
    static constexpr int kWarningsAreErrors = 1020;

    CAsmParamPage(SettingsContext& context, const Elements& elements);

    void LoadFromElement() override;
    void RestoreDefaults() override;
    std::string BuildPreview() const override;

    // The four "Code" fields (2 takes the level above).
    std::array<int, 4> code{};

protected:
    bool OnToolCommand(int id, ControlEvent event) override;
    void ExchangeToolValues(DataExchange& exchange) override;
};
