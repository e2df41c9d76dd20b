#include "settings/settings_session.h"

#include <memory>

#include "config/attribute_values.h"
#include "config/project_events.h"
#include "config/region_operations.h"
#include "config/section_compare.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"

namespace {

constexpr const char* kUnknownName = "Unknown";
constexpr const char* kOldConfigurationMessage =
    "你使用的工程可能是旧的配置,将会使用新的默认配置!!!";

// A deep copy that is deleted whichever way the session ends.
struct ElementCopy {
    // The copy is null for a null element, so whoever makes an ElementCopy has to test it before
    // use.
    explicit ElementCopy(const ProjectElement* element)
        : copy(element != nullptr ? element->Clone() : nullptr) {}
    ~ElementCopy() { ProjectElement::Delete(copy); }
    // Two holders of one pointer would delete the same element twice.
    ElementCopy(const ElementCopy&) = delete;
    ElementCopy& operator=(const ElementCopy&) = delete;
    ProjectElement* copy;
};

// Whether the element has settings of its own after its sheet closed.
int LocalConfiguration(const ProjectElement& element) {
    if (const ProjectElement* build = element.FindChild(element::kFileConfig)) {
        if (AttributeNumber(build, key::kIncludeInBuild) != 2) {
            return 1;
        }
    }
    if (CSectionDiffers(element.FindChild(element::kC),
                        SectionDefaults(element::kC, SettingsLevel::File)) != 0 ||
        AsmSectionDiffers(element.FindChild(element::kAssembler),
                          SectionDefaults(element::kAssembler, SettingsLevel::File)) != 0) {
        return 1;
    }
    return 0;
}

int ShowProjectSettings(SettingsContext& context, SheetWindows& windows, bool& changed) {
    ProjectElement* configuration = context.model.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return -1;
    }
    if (configuration->FindChild(element::kOutput) == nullptr) {
        context.host.ShowMessage(kOldConfigurationMessage);
        SetUpNewElement(context.host, context.model, context.disk, configuration);
    }
    // Has to come before the copy is made: the pages edit the copy, and a later refresh of the
    // configuration would not reach it.
    RefreshInternalRegions(context.host, context.model, configuration);
    ElementCopy copy(configuration);
    if (copy.copy == nullptr) {
        return -1;
    }
    // Declared after copy and so destroyed before it, which matters because the pages hold
    // pointers to copy.copy.
    CVexaGccSettingDlg sheet(context, configuration, copy.copy, nullptr,
                             CVexaGccSettingDlg::kProjectMode);
    if (sheet.Pages().empty()) {
        return -1;
    }
    const int button = windows.Run(sheet);
    changed = sheet.AnyPageModified();
    // An apply counts even when the sheet is then cancelled: the button is not kIdOk, but
    // Applied() is true and the writing goes ahead. Cancel without an apply ends here.
    if (!((button == platform::kIdOk && changed) || sheet.Applied())) {
        return 0;
    }
    // Every section must still be there before anything is written: a sheet that lost one writes
    // nothing at all.
    ProjectElement* sections[CVexaGccSettingDlg::kSections.size()];
    for (std::size_t i = 0; i < CVexaGccSettingDlg::kSections.size(); ++i) {
        sections[i] = configuration->FindChild(CVexaGccSettingDlg::kSections[i]);
        if (sections[i] == nullptr) {
            return -1;
        }
    }
    // The sheet's pages were given separate clones of the sections, so the configuration's own
    // copy does not carry their edits; the loop below writes each clone to its section.
    context.host.UpdateElement(configuration, copy.copy);
    for (std::size_t i = 0; i < CVexaGccSettingDlg::kSections.size(); ++i) {
        context.host.UpdateElement(sections[i], sheet.SectionCopy(i));
    }
    // A device chosen and left without an apply reaches the project now: the host hears of it.
    if (CDevicePage* device = sheet.DevicePage()) {
        device->AnnounceDevice();
    }
    return 0;
}

int ShowElementSettings(SettingsContext& context, SheetWindows& windows, ProjectElement* element,
                        bool group) {
    int mode = CVexaGccSettingDlg::kGroupMode;
    if (!group) {
        if (element->GetAttribute(key::kFileType) != nullptr) {
            element->GetAttributeInt(key::kFileType, &mode);
        } else {
            // Neither 4 nor 5 selects a compiler or assembler page, so an element without a file
            // type gets the properties page alone.
            mode = element->name.Equals(element::kHeader) ? 4 : 5;
        }
    }
    ProjectElement* configuration = context.model.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return -1;
    }
    RefreshInternalRegions(context.host, context.model, configuration);
    {
        // The inner block destroys the sheet and its pages before the element is examined and
        // marked. The button is not looked at, since there is no copy to write back or drop.
        CVexaGccSettingDlg sheet(context, configuration, nullptr, element, mode);
        windows.Run(sheet);
    }
    const int local = LocalConfiguration(*element);
    ChangeThroughCopy(context.host, element, [local](ProjectElement& copy) {
        copy.SetAttributeInt(key::kLocalConfigure, local);
    });
    return 0;
}

}  // namespace

int ShowSettingsSheet(SettingsContext& context, ProjectElement* element, SheetWindows& windows) {
    if (element == nullptr) {
        return -1;
    }
    context.session.bSettingsChanged = 0;
    const char* name = element->name.c_str();
    const bool project = element->name.Equals(element::kProjectRoot);
    bool changed = true;
    int result = 0;
    if (project) {
        result = ShowProjectSettings(context, windows, changed);
    } else if (*name == '\0' || element->name.Equals(kUnknownName)) {
        return -1;  // an element without a name is "Unknown", and gets no sheet
    } else {
        result =
            ShowElementSettings(context, windows, element, element->name.Equals(element::kGroup));
    }
    if (result < 0) {
        return -1;
    }
    if (project && !changed) {
        return 0;
    }
    return context.session.bSettingsChanged != 0 ? 1 : 3;
}
