// The output page ("输出", template 1013): where the image goes and what it is called, whether an
// executable or a library is built, debug information, and the conversion of the image.
#pragma once

#include <string>

#include "config/settings_table.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class COutputPage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1013;
    static constexpr int kFolder = 1066;
    static constexpr int kBrowse = 1068;
    // The controls of the table's settings, and the second radio button of "OutType".
    static constexpr int kName = settings::ControlOf(element::kOutput, key::kOutName);
    static constexpr int kExecutable = settings::ControlOf(element::kOutput, key::kOutType);
    static constexpr int kLibrary = 1069;
    static constexpr int kDebugInfo = settings::ControlOf(element::kOutput, key::kDebugInfo);
    static constexpr int kFormat = settings::ControlOf(element::kOutput, key::kOutHex);

    static constexpr const char* kFormats[] = {"None", "HEX文件", "BIN文件", "OBJ文件"};
    // The name of the file name field in its messages.
    static constexpr const char* kNameField = "输出文件名";

    // The configuration and the working copies of "VEXA_Output" and "VEXA_Debug".
    COutputPage(SettingsContext& context, ProjectElement* configuration, ProjectElement* output,
                ProjectElement* debug, std::string projectName);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    void LoadFromElement() override;
    void SaveToElement() override;
    bool OnApply() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    std::string folder;
    std::string name;
    int kind = -1;  // 0 executable, 1 library, -1 none chosen
    int debugInfo = 0;
    int format = 0;
    int makefile = 0;

private:
    // folder\name, or the name alone without a folder.
    std::string ImagePath() const;
    void UpdateCaptions();
    void Browse();
    // A change of the debug information or the format: the warning, and whether the sources must
    // be compiled again.
    void ConversionChanged();
    bool NeedsRecompile() const;
    // A typed file name that Windows cannot take: its message, the focus back on the field, and
    // false.
    bool CheckName();

    SettingsContext& context_;
    ProjectElement* configuration_;
    ProjectElement* output_;
    ProjectElement* debug_;
    std::string projectName_;
    int loadedDebugInfo_ = 0;
    int loadedFormat_ = 0;
    bool nameTyped_ = false;  // typed into since the name was last checked
};
