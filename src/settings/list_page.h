// The listing page ("列表", template 1014): the listing folder and the listings the assembler, the
// compiler and the linker write.
#pragma once

#include <string>

#include "config/settings_table.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CListPage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1014;
    static constexpr int kFolder = settings::ControlOf(element::kOutput, key::kOutList);
    static constexpr int kBrowse = 1075;
    // The listing check boxes, from the settings table.
    static constexpr int kAssembler = settings::ControlOf(element::kAssembler, key::kList);
    static constexpr int kCompiler = settings::ControlOf(element::kC, key::kList);
    static constexpr int kMap = settings::ControlOf(element::kLinker, key::kList, 0);
    static constexpr int kCrossReference = settings::ControlOf(element::kLinker, key::kList, 1);

    // The configuration and the working copies of "VEXA_Output", "VEXA_CParam",
    // "VEXA_AsmParam" and "VEXA_Linker".
    CListPage(SettingsContext& context, ProjectElement* configuration, ProjectElement* output,
              ProjectElement* c, ProjectElement* assembler, ProjectElement* linker);

    void LoadFromElement() override;
    void SaveToElement() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    std::string folder;
    int assemblerListing = 0;
    int compilerListing = 0;
    int map = 0;
    int crossReference = 0;

private:
    void UpdateCaptions();

    SettingsContext& context_;
    ProjectElement* output_;
    ProjectElement* c_;
    ProjectElement* assembler_;
    ProjectElement* linker_;
};
