#include "settings/linker_page.h"

#include <algorithm>
#include <cstdio>

#include "config/attribute_values.h"
#include "config/memory_regions.h"
#include "config/region_operations.h"
#include "config/settings_keys.h"
#include "config/settings_table.h"
#include "config/text_scan.h"
#include "config/value_checks.h"
#include "platform/path_parts.h"
#include "settings/number_text.h"
#include "settings/page_exchange.h"
#include "settings/path_forms.h"
#include "settings/path_list_dialog.h"
#include "settings/value_messages.h"
#include "toolchain/linker_options.h"

namespace {

// The three address edits in the order they are written.
struct AddressField {
    int id;
    const char* key;
    const char* name;
};
constexpr AddressField kAddressFields[] = {
    {CLinkerPage::kTextAddress, key::kRomAddress, "TEXT地址"},
    {CLinkerPage::kDataAddress, key::kRamAddress, "DATA地址"},
    {CLinkerPage::kBssAddress, key::kBssAddress, "BSS地址"},
};
constexpr std::size_t kBss = 2;

// The kind of a key of the section, as the settings table gives it.
settings::Kind KindOf(const char* key) {
    return settings::FindSetting(element::kLinker, key)->kind;
}

// What a control's notification changes.
enum class Change {
    None,
    Libraries,
    Address,
    Script,
    DefaultScript,
    ExternalRam,
    Entry,
    Misc,
    MiscEnd
};

// Both the control and the kind of event must fit. A text change in the preview or in one of the
// two library lists gives None, so OnCommand neither stores it nor marks the page modified.
Change ChangeOf(int id, ControlEvent event) {
    const auto& checks = CLinkerPage::kLibraryChecks;
    switch (event) {
        case ControlEvent::Clicked:
            if (std::find(checks.begin(), checks.end(), id) != checks.end()) {
                return Change::Libraries;
            }
            if (id == CLinkerPage::kUseDefaultScript) {
                return Change::DefaultScript;
            }
            return id == CLinkerPage::kUseExternalRam ? Change::ExternalRam : Change::None;
        case ControlEvent::SelectionChanged:
            return id == CLinkerPage::kExternalRamUse ? Change::ExternalRam : Change::None;
        case ControlEvent::TextChanged:
            switch (id) {
                case CLinkerPage::kTextAddress:
                case CLinkerPage::kDataAddress:
                case CLinkerPage::kBssAddress:
                    return Change::Address;
                case CLinkerPage::kScript:
                    return Change::Script;
                case CLinkerPage::kEntry:
                    return Change::Entry;
                case CLinkerPage::kMisc:
                    return Change::Misc;
                case CLinkerPage::kMiscEnd:
                    return Change::MiscEnd;
                default:
                    return Change::None;
            }
        default:
            return Change::None;
    }
}

// The address a stored list's first record starts at.
std::uint32_t FirstRegionStart(const ProjectElement* configuration, const RegionList& list) {
    MemoryLayout layout;
    layout.ReadList(list, AttributeText(configuration, list.key));
    return layout[list.first].start;
}

}  // namespace

// The page keeps plain pointers and deletes none of them, so the elements must outlive it. linker
// may be null: loading, commands, leaving the page and restoring defaults each test for it first.
CLinkerPage::CLinkerPage(SettingsContext& context, ProjectElement* configuration,
                         ProjectElement* output, ProjectElement* linker)
    : CVexaPropertyPage(kTemplate),
      context_(context),
      configuration_(configuration),
      output_(output),
      linker_(linker) {}

bool CLinkerPage::OnInitDialog() {
    std::vector<std::string> uses;
    for (const settings::Choice& use :
         settings::FindSetting(element::kLinker, key::kCode, 1)->choices) {
        uses.emplace_back(use.text);
    }
    controls().SetItems(kExternalRamUse, uses);
    return CVexaPropertyPage::OnInitDialog();
}

// Serves both directions: UpdateData(true) fills the members from the controls and
// UpdateData(false) shows the members. A control left out here would neither be read nor
// refreshed.
void CLinkerPage::DoDataExchange(DataExchange& exchange) {
    for (std::size_t i = 0; i < kLibraryChecks.size(); ++i) {
        exchange.Check(kLibraryChecks[i], libraries[i]);
    }
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        ExchangeEditText(exchange, controls(), kAddressFields[i].id, addresses[i]);
    }
    ExchangeEditText(exchange, controls(), kScript, script);
    ExchangeEditText(exchange, controls(), kEntry, entry);
    ExchangeEditText(exchange, controls(), kLibraryFiles, libraryFiles);
    ExchangeEditText(exchange, controls(), kLibraryFolders, libraryFolders);
    ExchangeEditText(exchange, controls(), kMisc, misc);
    ExchangeEditText(exchange, controls(), kMiscEnd, miscEnd);
    ExchangeEditText(exchange, controls(), kPreview, preview);
    exchange.Check(kUseDefaultScript, useDefaultScript);
    exchange.Check(kUseExternalRam, useExternalRam);
    ExchangeChoice(exchange, controls(), kExternalRamUse, externalRamUse);
}

void CLinkerPage::EnableAddresses(bool enabled) {
    for (const AddressField& field : kAddressFields) {
        EnableItem(field.id, enabled);
    }
}

// With an empty script the address edits keep their present state, as only a named script competes
// with them. For 0 and a script "a.ld" the addresses are disabled and the script edit is enabled.
// The tests are for exactly 1 and 0, so another value would disable both the script and the
// external RAM controls.
void CLinkerPage::ApplyDefaultScriptRule(int useDefault) {
    if (!script.empty()) {
        EnableAddresses(useDefault == 1);
    }
    EnableItem(kUseExternalRam, useDefault == 1);
    EnableItem(kScript, useDefault == 0);
    EnableItem(kBrowseScript, useDefault == 0);
}

void CLinkerPage::WriteAddresses() {
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (i == kBss && addresses[i].empty()) {
            linker_->RemoveAttribute(kAddressFields[i].key);
        } else if (std::optional<std::uint32_t> value = value_check::Address(addresses[i])) {
            linker_->SetAttribute(kAddressFields[i].key, AddressText(*value).c_str());
        }
        // Any other text leaves the stored address as it was.
    }
}

void CLinkerPage::ShowStoredAddresses() {
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (const char* stored = linker_->GetAttribute(kAddressFields[i].key)) {
            std::uint32_t value = 0;
            ScanText(stored, "%x", &value);
            addresses[i] = AddressText(value);
        } else if (i == kBss) {
            addresses[i].clear();
        }
        edited_.erase(kAddressFields[i].id);
    }
}

bool CLinkerPage::AcceptAddress(std::size_t index) {
    const AddressField& field = kAddressFields[index];
    const std::string& text = addresses[index];
    if (index == kBss && text.empty()) {
        // No BSS address: the linker places .bss after .data.
        linker_->RemoveAttribute(field.key);
        return true;
    }
    const std::optional<std::uint32_t> value = value_check::Address(text);
    if (!value) {
        return RefuseField(field.id, AddressRefusal(field.name, text));
    }
    linker_->SetAttribute(field.key, AddressText(*value).c_str());
    return true;
}

bool CLinkerPage::AcceptField(int id) {
    if (edited_.count(id) == 0) {
        return true;
    }
    bool accepted = true;
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        if (kAddressFields[i].id == id) {
            accepted = AcceptAddress(i);
        }
    }
    if (id == kEntry) {
        if (!value_check::Accepts(KindOf(key::kEntry), entry)) {
            accepted = RefuseField(kEntry, SymbolRefusal(kEntryName, entry));
        } else {
            linker_->SetAttribute(key::kEntry, entry.c_str());
        }
    }
    if (id == kScript) {
        accepted = AcceptTypedPath(kScript, script, kScriptName);
    }
    if (accepted) {
        edited_.erase(id);
    }
    return accepted;
}

// Both numbers share one attribute, so a change of either rewrites the pair: external RAM ticked
// with the third choice selected gives "1,2". LoadFromElement scans them in the same order.
void CLinkerPage::WriteCode() {
    linker_->SetAttribute(
        key::kCode,
        (std::to_string(useExternalRam) + "," + std::to_string(externalRamUse)).c_str());
}

// This sends all the members to the controls, not just the preview. Callers must therefore have
// read the controls with UpdateData(true) first, or text typed since the last exchange would be
// overwritten.
void CLinkerPage::RefreshPreview() {
    preview = BuildLinkerOptions(context_.model, configuration_, linker_, output_);
    UpdateData(false);
}

void CLinkerPage::LoadFromElement() {
    if (linker_ == nullptr) {
        return;
    }
    const int useDefault = AttributeNumber(linker_, key::kUseDefaultScript);
    ApplyDefaultScriptRule(useDefault);  // with the script of the last load
    script = AttributeText(linker_, key::kScript);
    if (useDefault == 0) {
        EnableAddresses(script.empty());
    }

    // The addresses the section holds; a missing TEXT or DATA address is the start of the first
    // internal ROM or RAM region, and is stored. A missing BSS address stays missing and shows
    // empty: the linker then places .bss after .data.
    addresses = {AddressText(0), AddressText(0), std::string()};
    edited_.clear();
    ShowStoredAddresses();
    const std::uint32_t defaults[] = {FirstRegionStart(configuration_, region_list::kInternalRom),
                                      FirstRegionStart(configuration_, region_list::kInternalRam)};
    for (std::size_t i = 0; i < std::size(defaults); ++i) {
        if (linker_->GetAttribute(kAddressFields[i].key) == nullptr) {
            addresses[i] = AddressText(defaults[i]);
            linker_->SetAttribute(kAddressFields[i].key, addresses[i].c_str());
        }
    }
    // The page never keeps the toolchain's default script: whatever was stored, it shows 0 and
    // writes 0 with the next change of the script.
    useDefaultScript = 0;
    preview = BuildLinkerOptions(context_.model, configuration_, linker_, output_);

    misc = AttributeText(linker_, key::kMisc);
    miscEnd = AttributeText(linker_, key::kMiscEnd);
    ScanText(AttributeText(linker_, key::kCode), "%d,%d", &useExternalRam, &externalRamUse);
    EnableItem(kExternalRamUse, useExternalRam != 0);
    libraryFiles = AttributeText(linker_, key::kLibraries);
    libraryFolders = AttributeText(linker_, key::kLibraryFolders);
    entry = AttributeText(linker_, key::kEntry);
    ReadFields(AttributeText(linker_, key::kStandardLibraries), libraries);
}

void CLinkerPage::BrowseScript() {
    // The other edits are read before the dialog opens because RefreshPreview later writes every
    // member back to its control.
    UpdateData(true);
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = site().DialogWindow();
    request.filter = kScriptFilter;
    request.hideReadOnly = true;
    request.initialPath = std::string(platform::FolderOf(context_.model.projectFile));
    std::optional<std::string> chosen = platform::ChooseFile(request);
    if (chosen) {
        // Converted before it is kept, so that the edit and the section hold the same
        // project-relative form.
        MakeProjectRelative(*chosen, context_.model.projectFile);
        script = *chosen;
        linker_->SetAttributeInt(key::kUseDefaultScript, useDefaultScript);
        linker_->SetAttribute(key::kScript, script.c_str());
        RefreshPreview();
    }
    // Runs after a cancelled dialog too, and then follows the script that was kept. Only a chosen
    // file marks the page modified.
    EnableAddresses(script.empty());
    if (chosen) {
        OnModify();
    }
}

void CLinkerPage::EditScript() {
    UpdateData(true);
    if (script.empty()) {
        return;
    }
    const std::string path = MakeProjectAbsolute(script, context_.model.projectFile);
    if (!path.empty()) {
        context_.host.OpenInEditor(path);
    }
}

void CLinkerPage::EditList(const char* title, std::string& member, const char* key, int mode) {
    UpdateData(true);
    CPathListDlg editor(title, member, site().DialogWindow(), mode, context_.model.projectFile);
    if (!editor.Run(context_.session.modalDialogs) || editor.PathList() == member) {
        return;
    }
    member = editor.PathList();
    linker_->SetAttribute(key, member.c_str());
    RefreshPreview();
    OnModify();
}

void CLinkerPage::OnCommand(int id, ControlEvent event) {
    if (linker_ == nullptr) {
        return;
    }
    const bool clicked = event == ControlEvent::Clicked;
    if (clicked && id == kBrowseScript) {
        BrowseScript();
        return;
    }
    if (clicked && id == kEditScript) {
        EditScript();
        return;
    }
    if (clicked && id == kEditLibraryFiles) {
        EditList(kLibraryFilesTitle, libraryFiles, key::kLibraries, CPathListDlg::kBrowseFiles);
        return;
    }
    if (clicked && id == kEditLibraryFolders) {
        EditList(kLibraryFoldersTitle, libraryFolders, key::kLibraryFolders,
                 CPathListDlg::kBrowseFolders);
        return;
    }

    if (event == ControlEvent::FocusLost) {
        UpdateData(true);
        if (edited_.count(id) != 0 && AcceptField(id)) {
            RefreshPreview();
        }
        return;
    }

    const Change change = ChangeOf(id, event);
    if (change == Change::None) {
        return;
    }
    UpdateData(true);
    switch (change) {
        case Change::Libraries:
            linker_->SetAttribute(key::kStandardLibraries, FormatFields(libraries).c_str());
            break;
        case Change::Address:
        case Change::Entry:
            // Stored once the field is left (or the page), when the text is a value.
            edited_.insert(id);
            OnModify();
            return;
        case Change::Script:
            if (!value_check::PathRefusals(script).empty()) {
                edited_.insert(id);  // refused when the field is left
                OnModify();
                return;
            }
            edited_.erase(id);
            linker_->SetAttribute(key::kScript, script.c_str());
            if (script.empty()) {
                // The addresses come back as the section holds them.
                ShowStoredAddresses();
                WriteAddresses();
                EnableAddresses(true);
            } else {
                EnableAddresses(false);
            }
            linker_->SetAttributeInt(key::kUseDefaultScript, useDefaultScript);
            break;
        case Change::DefaultScript:
            ApplyDefaultScriptRule(useDefaultScript);
            linker_->SetAttributeInt(key::kUseDefaultScript, useDefaultScript);
            WriteAddresses();
            break;
        case Change::ExternalRam:
            WriteCode();
            EnableItem(kExternalRamUse, useExternalRam != 0);
            break;
        case Change::Misc:
            linker_->SetAttribute(key::kMisc, misc.c_str());
            break;
        case Change::MiscEnd:
            linker_->SetAttribute(key::kMiscEnd, miscEnd.c_str());
            break;
        case Change::None:
            break;
    }
    RefreshPreview();
    OnModify();
}

bool CLinkerPage::OnKillActive() {
    if (linker_ != nullptr && !edited_.empty()) {
        // Leaving the page, or Apply and OK: a field that cannot be stored keeps the page open.
        UpdateData(true);
        for (const int id : {kTextAddress, kDataAddress, kBssAddress, kScript, kEntry}) {
            if (!AcceptField(id)) {
                return false;
            }
        }
        RefreshPreview();
    }
    return CVexaPropertyPage::OnKillActive();
}

bool CLinkerPage::OnApply() {
    if (m_bModified != 0) {
        if (configuration_ != nullptr) {
            configuration_->SetAttributeInt(key::kLinkModified, 1);
        }
        context_.session.bSettingsChanged = 1;
    }
    return CVexaPropertyPage::OnApply();
}

void CLinkerPage::RestoreDefaults() {
    if (linker_ == nullptr) {
        return;
    }
    linker_->SetAttribute(key::kUseDefaultScript, "0");
    linker_->SetAttribute(key::kScript, "");
    linker_->SetAttribute(key::kLibraries, "");
    linker_->SetAttribute(key::kCode, "0,0");
    linker_->SetAttribute(key::kMisc, "");
    linker_->SetAttribute(
        key::kStandardLibraries,
        DefaultValue(element::kLinker, key::kStandardLibraries, SettingsLevel::Project).c_str());
    misc.clear();
    controls().SetCheck(kUseDefaultScript, kUnchecked);
    OnCommand(kUseDefaultScript, ControlEvent::Clicked);
    controls().SetCheck(kUseExternalRam, kUnchecked);
    OnCommand(kUseExternalRam, ControlEvent::Clicked);
    OnModify();
    LoadFromElement();
    UpdateData(false);
}
