// The C compiler page CCParamPage ("C/C++", template 1071): the settings of "VEXA_CParam" at
// project level or for a file or group, with the compiler's options as the preview.
#pragma once

#include <array>

#include "settings/source_param_page.h"

class CCParamPage final : public CSourceParamPage {
public:
    static constexpr int kTemplate = 1071;
    static constexpr Ids kIds = {1095, 1120, 1105, 1108, 1106, 1107};
    static constexpr int kStandard = 1008;      // "C语言标准:", "Code"
    static constexpr int kOptimization = 1019;  // "优化:", "Opt"
    static constexpr int kWarnings = 1021;      // "警告:", "Language" field 5
    // The check boxes of "Language" fields 1, 2, 3, 4 and 6 (field 5 is the warnings list).
    static constexpr int kUnsignedChar = 1015;
    static constexpr int kUnsignedBitFields = 1102;
    static constexpr int kShortEnums = 1101;
    static constexpr int kPackedStructures = 1103;
    static constexpr int kStrictPrototypes = 1100;
    // The same boxes in the order of the template.
    static constexpr std::array<int, 5> kChecks = {kShortEnums, kUnsignedChar, kUnsignedBitFields,
                                                   kPackedStructures, kStrictPrototypes};

    static constexpr const char* kStandards[] = {"GNU99", "C99", "GNU89", "C89", "default"};
    static constexpr const char* kOptimizations[] = {
        "Level 0 (-O0)", "Level 1 (-O1)", "Level 2 (-O2)", "Level 3 (-O3)", "Level s (-Os)"};
    static constexpr const char* kWarningChoices[] = {"All Warnings", "No Warnings"};

    CCParamPage(SettingsContext& context, const Elements& elements);

    bool OnInitDialog() override;
    void LoadFromElement() override;
    void RestoreDefaults() override;
    std::string BuildPreview() const override;

    // The list indices ("Code", "Opt"; 5 takes the level above) and the six "Language" fields:
    // unsigned char, unsigned bit-fields, short enumerations, packed structures, the warnings
    // index, strict prototypes (2 takes the level above).
    int standard = 0;
    int optimization = 0;
    std::array<int, 6> language{};

protected:
    bool OnToolCommand(int id, ControlEvent event) override;
    void ExchangeToolValues(DataExchange& exchange) override;
};
