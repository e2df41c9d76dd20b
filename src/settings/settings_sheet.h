// The settings sheet CVexaGccSettingDlg without its window: which pages it has in each mode, what
// they edit, their tab texts, and what the sheet records while it is open.
//
// Project mode (mode 255) edits copies of the current configuration's six sections; group mode
// (mode 0) and file mode (the file's "FileType") edit the element's own sections, which the sheet
// provides before it creates the pages.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "config/settings_keys.h"
#include "settings/device_page.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CVexaGccSettingDlg {
public:
    static constexpr int kProjectMode = 255;
    static constexpr int kGroupMode = 0;
    // The default-values button, in the row of the OK button.
    static constexpr int kDefaultValuesButton = 1047;
    static constexpr int kDefaultValuesLeft = 250;
    // The configuration's sections that project mode copies, in the order they are written back.
    static constexpr std::array<const char*, 6> kSections = {element::kOutput, element::kUser,
                                                             element::kC,      element::kAssembler,
                                                             element::kLinker, element::kDebug};
    // Their places in kSections.
    enum Section : std::size_t {
        kOutputSection,
        kUserSection,
        kCSection,
        kAssemblerSection,
        kLinkerSection,
        kDebugSection
    };

    // configurationCopy is the deep copy that project mode's pages edit (the caller owns it);
    // element is the file or group of the other modes. The title names the configuration, the
    // file or the group.
    CVexaGccSettingDlg(SettingsContext& context, ProjectElement* configuration,
                       ProjectElement* configurationCopy, ProjectElement* element, int mode);
    ~CVexaGccSettingDlg();
    CVexaGccSettingDlg(const CVexaGccSettingDlg&) = delete;
    CVexaGccSettingDlg& operator=(const CVexaGccSettingDlg&) = delete;

    int Mode() const { return mode_; }
    // What the sheet keeps while it is open: its windows lend it their dialogs.
    SheetSession& Session() { return context_.session; }
    // The host's main window, which owns the sheet.
    void* HostWindow() const { return context_.model.hostWindow; }
    bool ProjectMode() const { return mode_ == kProjectMode; }
    // The title while the sheet is open.
    const std::string& Title() const { return title_; }
    // The pages in the order of their tabs, and each one's tab text. None when a section of the
    // configuration was missing or could not be copied.
    const std::vector<CVexaPropertyPage*>& Pages() const { return pages_; }
    const std::vector<std::string>& TabTexts() const { return tabTexts_; }
    // The page that is active when the sheet opens.
    int StartPage() const { return startPage_; }

    // A page applied modified settings.
    void OnSettingsApplied() { applied_ = 1; }
    bool Applied() const { return applied_ != 0; }
    // The default-values button, with the index of the active page.
    void OnDefaultValues(int activePage);

    // Project mode: whether any page was modified, and the copy of a section.
    bool AnyPageModified() const;
    // Project mode's device page; null in the other modes.
    CDevicePage* DevicePage() const { return devicePage_; }
    ProjectElement* SectionCopy(std::size_t index) const { return sectionCopies_[index]; }

private:
    void AddPage(std::unique_ptr<CVexaPropertyPage> page, const char* tabText);
    void SetUpProjectPages();
    void SetUpElementPages();

    SettingsContext& context_;
    ProjectElement* configuration_;
    ProjectElement* configurationCopy_;
    ProjectElement* element_;
    int mode_;
    int applied_ = 0;
    std::string title_;
    std::array<ProjectElement*, 6> sectionCopies_{};
    std::vector<std::unique_ptr<CVexaPropertyPage>> owned_;
    std::vector<CVexaPropertyPage*> pages_;
    std::vector<std::string> tabTexts_;
    int startPage_ = 0;
    CDevicePage* devicePage_ = nullptr;
};
