// The C compiler page CCParamPage ("C/C++", template 1071): the settings of "VEXA_CParam" at
// project level or for a file or group, with the compiler's options as the preview.
#pragma once

#include <array>

#include "config/settings_table.h"
#include "settings/source_param_page.h"
#include "toolchain/source_settings.h"

class CCParamPage final : public CSourceParamPage {
public:
    static constexpr int kTemplate = 1071;
    static constexpr Ids kIds = {1095, 1120, 1105, 1108, 1106, 1107};
    // The controls come from the settings table: the lists of "Code", "Opt" and the warnings
    // field of "Language", and a check box for each of its other fields.
    static constexpr int kStandard = settings::ControlOf(element::kC, key::kCode);
    static constexpr int kOptimization = settings::ControlOf(element::kC, key::kOptimize);
    static constexpr int kWarnings = settings::ControlOf(element::kC, key::kLanguage, 4);
    static constexpr int kUnsignedChar = settings::ControlOf(element::kC, key::kLanguage, 0);
    static constexpr int kUnsignedBitFields = settings::ControlOf(element::kC, key::kLanguage, 1);
    static constexpr int kShortEnums = settings::ControlOf(element::kC, key::kLanguage, 2);
    static constexpr int kPackedStructures = settings::ControlOf(element::kC, key::kLanguage, 3);
    static constexpr int kStrictPrototypes = settings::ControlOf(element::kC, key::kLanguage, 5);
    // Every check box of "Language", in field order.
    static constexpr auto kChecks =
        settings::FlagControls<settings::FlagCount(element::kC, key::kLanguage)>(element::kC,
                                                                                 key::kLanguage);

    CCParamPage(SettingsContext& context, const Elements& elements);

    bool OnInitDialog() override;
    void LoadFromElement() override;
    void RestoreDefaults() override;
    std::string BuildPreview() const override;

    // The list indices ("Code", "Opt"; 5 takes the level above) and the "Language" fields
    // (2 takes the level above).
    int standard = 0;
    int optimization = 0;
    std::array<int, CompilerChoices::kLanguageFields> language{};

protected:
    // The member that holds a row's value.
    int& ValueOf(const settings::Setting& row);
    bool OnToolCommand(int id, ControlEvent event) override;
    void ExchangeToolValues(DataExchange& exchange) override;
};
