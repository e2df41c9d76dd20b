// What the C compiler page and the assembler page share: the define, include and other-options
// fields, the preview of the tool's options, and how a change is written. Every change goes into
// the working copy of the page's section at once; the preview then shows the options that the
// build would give the tool for that copy.
//
// Each page works at one of two levels. At project level it edits a configuration's section (the
// sheet's copies, which the sheet writes back). At file level it edits the section of one file or
// group: check boxes get a third, undetermined state and the lists a last entry "*默认上一级",
// both meaning the level above; the page hands its section to the host on apply.
#pragma once

#include <string>

#include "settings/property_page.h"
#include "settings/settings_context.h"

class CSourceParamPage : public CVexaPropertyPage {
public:
    // The ids of the controls that both templates have.
    struct Ids {
        int define;         // "定义", key "Def"
        int undefine;       // "取消定义": disabled, bound to nothing
        int includes;       // "包含路径", read-only, key "Inc"
        int includeButton;  // "…": the include-path editor
        int misc;           // "其它控制", key "Misc"
        int preview;        // the tool's control string, read-only
    };

    // What a page edits.
    struct Elements {
        // Project level: the configuration (the sheet's copy). File level: the stored section of
        // the file or group, which the page's section replaces on apply.
        ProjectElement* owner = nullptr;
        // Project level: the working copy of the configuration's "VEXA_Output". File level: a
        // copy of the file or group element.
        ProjectElement* context = nullptr;
        // The working copy of the page's section.
        ProjectElement* section = nullptr;
        // File level: the file or group element itself, which gets the modified flag on apply.
        ProjectElement* element = nullptr;
        // The object file name of the preview: "*.o", or a file's "Output".
        std::string objectName = "*.o";
        bool projectLevel = true;
    };

    // What the include-path editor is titled.
    static constexpr const char* kIncludeEditorTitle = "Select Path:";
    // The last entry of the lists at file level.
    static constexpr const char* kInheritEntry = "*默认上一级";

    // modifiedKey is the flag that an applied change sets ("cModify", "asModify"). At file level
    // the page owns the two copies of elements (as FileLevelElements makes them); at project level
    // the sheet owns everything.
    CSourceParamPage(int templateId, const Ids& ids, const char* modifiedKey,
                     SettingsContext& context, const Elements& elements);
    ~CSourceParamPage() override;

    // The elements of a page at file level: the stored section of element named sectionName
    // (which must exist), with copies of element and of the section that the page owns. False
    // when a copy could not be made.
    static bool FileLevelElements(ProjectElement* element, const char* sectionName,
                                  std::string objectName, Elements& elements);

    bool OnInitDialog() override;
    bool OnApply() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    bool ProjectLevel() const { return elements_.projectLevel; }
    // Whether the page's check boxes have three states (file level).
    bool ThreeStateChecks() const { return !elements_.projectLevel; }
    const Elements& Edited() const { return elements_; }
    // The tool's options for the working section, as the build gives them.
    virtual std::string BuildPreview() const = 0;

    std::string defines;
    std::string includes;
    std::string misc;
    std::string preview;

protected:
    // A tool's own control changed; false when the page has no such control.
    virtual bool OnToolCommand(int id, ControlEvent event) = 0;
    virtual void ExchangeToolValues(DataExchange& exchange) = 0;

    const BuildConfig& Model() const { return context_.model; }
    ProjectElement* Section() const { return elements_.section; }
    // "Def", "Inc" and "Misc" of the section into the members.
    void ReadTexts();
    // The texts of the defaults of RestoreDefaults.
    void ClearTexts();
    // The preview from the section, then every member into the controls.
    void RefreshPreview();
    // Sets the attribute on the section, refreshes the preview, and marks the page, the section
    // and the settings as changed.
    void WriteValue(const char* key, const std::string& value);
    // What RestoreDefaults does after writing the defaults.
    void MarkRestored();

private:
    void OnDefineChanged();
    void EditIncludes();

    Ids ids_;
    const char* modifiedKey_;
    SettingsContext& context_;
    Elements elements_;
    bool ownsCopies_ = false;
    bool sectionModified_ = false;
};
