// The linker page CLinkerPage ("连接", template 1052): the settings of a configuration's
// "VEXA_Linker": the standard libraries, the section addresses or a linker script, the entry
// symbol, library files and folders and free options, with the linker's options as the preview.
// Every change goes into the working copy of the section at once; the page exists at project
// level only.
#pragma once

#include <array>
#include <set>
#include <string>

#include "config/settings_table.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CLinkerPage final : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1052;
    // The check boxes of the six "Lib_cm" fields, in field order: the C library, the maths
    // library, libnosys, libg, libcmb, libsim.
    static constexpr std::size_t kLibraryFields =
        settings::FieldCount(element::kLinker, key::kStandardLibraries);
    static constexpr auto kLibraryChecks =
        settings::FlagControls<kLibraryFields>(element::kLinker, key::kStandardLibraries);
    static constexpr int kTextAddress = 1007;  // "Rom"
    static constexpr int kDataAddress = 1008;  // "Ram"
    static constexpr int kBssAddress = 1014;   // "bss"
    static constexpr int kScript = 1089;       // "Sct"
    static constexpr int kBrowseScript = 1153;
    static constexpr int kEditScript = 1016;
    static constexpr int kEntry = 1090;         // "Seg"
    static constexpr int kLibraryFiles = 1003;  // "Lib", read-only
    static constexpr int kEditLibraryFiles = 1154;
    static constexpr int kLibraryFolders = 1004;  // "Libpath", read-only
    static constexpr int kEditLibraryFolders = 1155;
    static constexpr int kMisc = 1092;     // "Misc"
    static constexpr int kMiscEnd = 1094;  // "Misc_end"
    static constexpr int kPreview = 1093;
    // Hidden, their values still travel: "UseDef", and the two fields of "Code".
    static constexpr int kUseDefaultScript = 1084;
    static constexpr int kUseExternalRam = 1085;
    static constexpr int kExternalRamUse = 1009;

    static constexpr const char* kScriptFilter = "All Files (*.*)|*.*||";
    static constexpr const char* kLibraryFilesTitle = "Select Lib File";
    static constexpr const char* kLibraryFoldersTitle = "Select Lib Path";

    // The configuration (the sheet's copy, whose "IROM" and "IRAM" give the default addresses and
    // which gets "linkModify"), and the working copies of its "VEXA_Output" and "VEXA_Linker".
    CLinkerPage(SettingsContext& context, ProjectElement* configuration, ProjectElement* output,
                ProjectElement* linker);

    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool OnApply() override;
    void LoadFromElement() override;
    void RestoreDefaults() override;
    void OnCommand(int id, ControlEvent event) override;
    void DoDataExchange(DataExchange& exchange) override;

    // What the page edits.
    ProjectElement* Configuration() const { return configuration_; }
    ProjectElement* OutputSection() const { return output_; }
    ProjectElement* LinkerSection() const { return linker_; }

    // The names of the checked fields in their messages.
    static constexpr const char* kScriptName = "连接脚本文件";
    static constexpr const char* kEntryName = "镜像入口符号";

    std::array<int, kLibraryFields> libraries{};
    // TEXT, DATA and BSS, as shown; an empty BSS is no "bss" at all.
    std::array<std::string, 3> addresses;
    std::string script;
    std::string entry;
    std::string libraryFiles;
    std::string libraryFolders;
    std::string misc;
    std::string miscEnd;
    std::string preview;
    int useDefaultScript = 0;
    int useExternalRam = 0;
    int externalRamUse = 0;

private:
    void EnableAddresses(bool enabled);
    void ApplyDefaultScriptRule(int useDefault);
    // The stored address of each edit whose text is a number; the others keep theirs, but an
    // empty BSS removes "bss".
    void WriteAddresses();
    // The typed value of a checked field (an address, the entry symbol, the script) into the
    // section when it can be stored; otherwise the field's message, the focus back on it, and
    // false. Only a field typed into since it was last stored is looked at.
    bool AcceptField(int id);
    bool AcceptAddress(std::size_t index);
    // The stored addresses, as "0x%08x", into the members.
    void ShowStoredAddresses();
    void WriteCode();
    void RefreshPreview();
    void BrowseScript();
    void EditScript();
    void EditList(const char* title, std::string& member, const char* key, int mode);

    SettingsContext& context_;
    ProjectElement* configuration_;
    ProjectElement* output_;
    ProjectElement* linker_;
    // The checked fields typed into since they were last stored.
    std::set<int> edited_;
};
