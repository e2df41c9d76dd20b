#include "settings/simulator_panel.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/value_checks.h"
#include "settings/init_script.h"
#include "settings/value_messages.h"

namespace {

constexpr const char* kDefaultOptions = "1,1,<>,<>";
constexpr const char* kTooManyAreasMessage = "Too much definitions of storage, please merge them!";
constexpr const char* kFileTooLongMessage =
    "The file name is too long: the simulator takes at most 259 characters!";
constexpr const char* kFileUnstorableMessage =
    "A file name with \",\" or \")\" cannot be stored, please rename the file!";
constexpr const char* kLoadFileFilter = "All Files (*.*)|*.*|";

}  // namespace

CSimulatorPanel::CSimulatorPanel(SettingsContext& context, ProjectElement* debugSection,
                                 std::function<void()> modified)
    : context_(context),
      section_(debugSection),
      modified_(std::move(modified)),
      storage_(debugSection) {}

void CSimulatorPanel::DoDataExchange(DataExchange& exchange) {
    exchange.Check(kRunToMain, options.runToMain);
    exchange.Check(kAlwaysLoad, options.alwaysLoad);
    exchange.Text(kScript, options.script);
}

bool CSimulatorPanel::OnInitDialog() {
    LoadOptions();
    storage_.Load();
    StorageChanged();
    return true;
}

void CSimulatorPanel::LoadOptions() {
    if (const char* stored =
            section_ != nullptr ? section_->GetAttribute(key::kSimulator) : nullptr) {
        ReadSimulatorOptions(stored, options);
    }
    // Without a window only the members are filled; the controls get them when the dialog is
    // initialised.
    if (Attached()) {
        UpdateData(false);
    }
}

void CSimulatorPanel::WriteOptions() {
    if (Attached()) {
        // The controls come first, since the stored text is formatted from the members. A panel
        // without a window stores the members as they are.
        UpdateData(true);
    }
    if (section_ != nullptr) {
        section_->SetAttribute(key::kSimulator, FormatSimulatorOptions(options).c_str());
    }
    modified_();
}

void CSimulatorPanel::RestoreDefaults() {
    if (section_ != nullptr) {
        // The default goes into the attribute and is read back by LoadOptions, so the members are
        // filled by the same parsing as for a stored text.
        section_->SetAttribute(key::kSimulator, kDefaultOptions);
    }
    LoadOptions();
}

void CSimulatorPanel::Browse() {
    // Takes over what the user has typed or ticked; otherwise the UpdateData(false) after the
    // dialog would put older member values back into the controls.
    UpdateData(true);
    BrowseForInitScript(context_, site().DialogWindow(), options.script);
    UpdateData(false);
    WriteOptions();
}

void CSimulatorPanel::OnCommand(int id, ControlEvent event) {
    if ((id == kRunToMain || id == kAlwaysLoad) && event == ControlEvent::Clicked) {
        WriteOptions();
    } else if (id == kScript && event == ControlEvent::TextChanged) {
        // A path that cannot be stored is not: it is refused as the field is left.
        scriptTyped_ = !value_check::PathRefusals(TypedScript()).empty();
        if (!scriptTyped_) {
            WriteOptions();
        }
    } else if (id == kScript && event == ControlEvent::FocusLost) {
        CheckScript();
    } else if (id == kBrowse && event == ControlEvent::Clicked) {
        Browse();
    } else if (id == kEdit && event == ControlEvent::Clicked) {
        UpdateData(true);
        OpenInitScript(context_, options.script);
    }
}

void CSimulatorPanel::StorageChanged() {
    // Setting a display does not call it, so a window attached after the list was loaded has to
    // read the rows itself.
    if (storageDisplay_ != nullptr) {
        storageDisplay_->RowsChanged();
    }
}

void CSimulatorPanel::SelectStorageCell(int row, int column) {
    storage_.SetCurrentCell(row, column);
}

void CSimulatorPanel::AddStorage() {
    // A refused area leaves nothing to show again, so neither the display nor the page is told.
    if (!storage_.Add()) {
        ShowMessage(kTooManyAreasMessage);
        return;
    }
    StorageChanged();
    modified_();
}

void CSimulatorPanel::DeleteStorage() {
    if (storage_.DeleteCurrent()) {
        StorageChanged();
        modified_();
    }
}

CStorageListCtrl::Editor CSimulatorPanel::EditStorageCell(int row, int column) {
    // Comes before the file dialog because a commit passes only a text: the list itself has to
    // know which cell is being edited.
    CStorageListCtrl::Editor editor = storage_.BeginEdit(row, column);
    if (editor.kind != CStorageListCtrl::Editor::Kind::File) {
        return editor;
    }
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = Attached() ? site().DialogWindow() : nullptr;
    request.filter = kLoadFileFilter;
    request.defaultExtension = ".*";
    request.hideReadOnly = true;
    if (std::optional<std::string> chosen = platform::ChooseFile(request)) {
        CommitStorageCell(*chosen);
    }
    // An empty editor tells the window to show nothing over the cell, as the file dialog has
    // already done the work.
    return {};
}

bool CSimulatorPanel::CommitStorageCell(const std::string& text) {
    const int row = storage_.CurrentRow();
    const int column = storage_.CurrentColumn();
    const CStorageListCtrl::Commit result = storage_.CommitEdit(text);
    switch (result) {
        case CStorageListCtrl::Commit::NoCell:
            return true;
        case CStorageListCtrl::Commit::BadNumber: {
            // The field: the row and the column's heading.
            const std::string field =
                "存储配置第" + std::to_string(row + 1) + "行的" +
                (column == CStorageListCtrl::kStartColumn ? "StartAdress" : "Size");
            ShowMessage(HexNumberRefusal(field, text));
            StorageChanged();
            return false;
        }
        case CStorageListCtrl::Commit::FileTooLong:
            ShowMessage(kFileTooLongMessage);
            break;
        case CStorageListCtrl::Commit::FileUnstorable:
            ShowMessage(kFileUnstorableMessage);
            break;
        case CStorageListCtrl::Commit::Unchanged:
        case CStorageListCtrl::Commit::Stored:
            break;
    }
    // The cell shows the area's value again, which a refused text has left as it was.
    StorageChanged();
    modified_();
    return true;
}

std::string CSimulatorPanel::TypedScript() {
    return Attached() ? controls().Text(kScript) : options.script;
}

bool CSimulatorPanel::CheckScript() {
    if (!scriptTyped_) {
        return true;
    }
    if (!AcceptTypedPath(kScript, TypedScript(), kScriptField)) {
        return false;
    }
    scriptTyped_ = false;
    WriteOptions();
    return true;
}
