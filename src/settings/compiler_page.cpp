/*
 * Edits the C compiler settings, which live in three attributes: one number for the standard, one
 * for the optimization, and a list of six for the check boxes and the warnings. Loading reads the
 * attributes into the members, and a user's change reads the controls back and rewrites just the
 * attribute concerned. List indices are stored as they are, so the order of the entries is part of
 * the stored format.
 */
#include "settings/compiler_page.h"

#include <algorithm>
#include <cstdio>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "settings/page_exchange.h"
#include "toolchain/compiler_options.h"

namespace {

// The "Language" field of each check box.
struct LanguageCheck {
    int id;
    std::size_t field;
};
// Field 4 has no row because the warnings list supplies it. The order of the rows is free, since
// each one names its own field.
constexpr LanguageCheck kLanguageChecks[] = {
    {CCParamPage::kUnsignedChar, 0},     {CCParamPage::kUnsignedBitFields, 1},
    {CCParamPage::kShortEnums, 2},       {CCParamPage::kPackedStructures, 3},
    {CCParamPage::kStrictPrototypes, 5},
};
constexpr std::size_t kWarningsField = 4;

std::string FormatLanguage(const std::array<int, 6>& language) {
    // Six 32-bit values of at most 11 characters, five commas and the terminating zero take 66 + 5
    // + 1 = 72 bytes, so any values fit.
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", language[0], language[1], language[2],
                  language[3], language[4], language[5]);
    return text;
}

// The entries of a list, with the entry of the level above at file level.
template <std::size_t N>
std::vector<std::string> Entries(const char* const (&texts)[N], bool fileLevel) {
    std::vector<std::string> entries(std::begin(texts), std::end(texts));
    // The inherit entry goes last, so its index is the length of the list: 5 after the five
    // standards or optimizations, 2 after the two warning choices. These are the numbers stored
    // for taking the level above, and adding a choice would shift them.
    if (fileLevel) {
        entries.emplace_back(CSourceParamPage::kInheritEntry);
    }
    return entries;
}

}  // namespace

CCParamPage::CCParamPage(SettingsContext& context, const Elements& elements)
    : CSourceParamPage(kTemplate, kIds, key::kCModified, context, elements) {}

bool CCParamPage::OnInitDialog() {
    const bool fileLevel = !ProjectLevel();
    // The lists are filled before the base class runs, so that a selection made there finds its
    // entries.
    controls().SetItems(kStandard, Entries(kStandards, fileLevel));
    controls().SetItems(kOptimization, Entries(kOptimizations, fileLevel));
    controls().SetItems(kWarnings, Entries(kWarningChoices, fileLevel));
    return CSourceParamPage::OnInitDialog();
}

void CCParamPage::ExchangeToolValues(DataExchange& exchange) {
    ExchangeChoice(exchange, controls(), kStandard, standard);
    ExchangeChoice(exchange, controls(), kOptimization, optimization);
    // The warnings index shares the array with the check boxes and is stored along with them.
    ExchangeChoice(exchange, controls(), kWarnings, language[kWarningsField]);
    for (const LanguageCheck& check : kLanguageChecks) {
        exchange.Check(check.id, language[check.field]);
    }
}

void CCParamPage::LoadFromElement() {
    ProjectElement* section = Section();
    if (section == nullptr) {
        return;
    }
    ReadTexts();
    // An empty standard is stored as 5, the inherit index, before it is read, so loading alone can
    // write to the section.
    if (AttributeText(section, key::kCode).empty()) {
        section->SetAttribute(key::kCode, "5");
    }
    standard = AttributeNumber(section, key::kCode);
    optimization = AttributeNumber(section, key::kOptimize);
    ScanText(AttributeText(section, key::kLanguage), "%d,%d,%d,%d,%d,%d", &language[0],
             &language[1], &language[2], &language[3], &language[4], &language[5]);
    RefreshPreview();
}

std::string CCParamPage::BuildPreview() const {
    const Elements& edited = Edited();
    return BuildCompilerOptions(Model(), edited.section, edited.owner, edited.context,
                                edited.objectName.c_str());
}

bool CCParamPage::OnToolCommand(int id, ControlEvent event) {
    if (event == ControlEvent::SelectionChanged && id == kStandard) {
        UpdateData(true);
        WriteValue(key::kCode, std::to_string(standard));
        return true;
    }
    if (event == ControlEvent::SelectionChanged && id == kOptimization) {
        UpdateData(true);
        WriteValue(key::kOptimize, std::to_string(optimization));
        return true;
    }
    const bool check = event == ControlEvent::Clicked &&
                       std::find(kChecks.begin(), kChecks.end(), id) != kChecks.end();
    // The check boxes and the warnings list share one attribute, so a change to one of them
    // rewrites all six fields.
    if (check || (event == ControlEvent::SelectionChanged && id == kWarnings)) {
        UpdateData(true);
        WriteValue(key::kLanguage, FormatLanguage(language));
        return true;
    }
    return false;
}

void CCParamPage::RestoreDefaults() {
    if (ProjectElement* section = Section()) {
        ClearTexts();
        const bool project = ProjectLevel();
        // At project level 4 selects "default", and the 0 below selects "Level 0 (-O0)"; elsewhere
        // 5 takes the level above.
        section->SetAttribute(key::kCode, project ? "4" : "5");
        section->SetAttribute(key::kOptimize, project ? "0" : "5");
        section->SetAttribute(key::kLanguage, project ? "0,0,0,0,0,0" : "2,2,2,2,2,2");
    }
    MarkRestored();
}
