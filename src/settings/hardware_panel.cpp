#include "settings/hardware_panel.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_case.h"
#include "config/text_scan.h"
#include "config/value_checks.h"
#include "debug/driver_configuration.h"
#include "debug/driver_kinds.h"
#include "debug/driver_validation.h"
#include "interface/plugin_interface.h"
#include "settings/init_script.h"
#include "settings/value_messages.h"

namespace {

constexpr const char* kDefaultOptions = "1,1,1,<>";
constexpr const char* kDriverFilter = "Emulation Driver (*.dll)|*.dll|All Files (*.*)|*.*|";
constexpr const char* kNotADriverMessage = " 不是有效的驱动文件";
constexpr const char* kNotRegisteredMessage = " 无法登记到驱动注册表";
constexpr const char* kNoConfiguratorMessage =
    "找不到调试配置程序 SVexa.dll 或其中的 ConfigXDI，无法配置或烧写";
constexpr const char* kDebugInformationWarning =
    "输出页面未选中生成调试信息\n请确保编译参数中添加了生成调试信息选项，否则请选中输出页面生成调试"
    "信息选项";

}  // namespace

// The modified function is called without a test, so it must not be empty.
CHardwarePanel::CHardwarePanel(SettingsContext& context, ProjectElement* debugSection,
                               std::function<void()> modified)
    : context_(context), section_(debugSection), modified_(std::move(modified)) {}

void CHardwarePanel::DoDataExchange(DataExchange& exchange) {
    exchange.Check(kRunToMain, options.runToMain);
    exchange.Check(kAlwaysLoad, options.alwaysLoad);
    exchange.Check(kDownload, options.download);
    exchange.Text(kScript, options.script);
    exchange.Text(kDriverPath, driverPath);
}

bool CHardwarePanel::OnInitDialog() {
    LoadSettings();
    FillDriverList();
    return true;
}

// Without a section, or for an attribute that is missing, the members concerned keep their values.
void CHardwarePanel::LoadSettings() {
    if (const char* stored =
            section_ != nullptr ? section_->GetAttribute(key::kHardware) : nullptr) {
        ReadHardwareOptions(stored, options);
    }
    if (const char* stored = section_ != nullptr ? section_->GetAttribute(key::kDriver) : nullptr) {
        DriverChoice choice;
        // A result below 2 counts as no usable choice, and the earlier kind, index and stored path
        // remain.
        if (ReadDriverChoice(stored, choice) >= 2) {
            storedPath_ = choice.path;
            driverPath = choice.path;
            chosenKind = DriverKindCode(choice.kindName);
            chosenIndex = choice.index;
        }
    }
    if (driverPath.empty() || !context_.disk.IsFile(driverPath)) {
        // Only the shown path is cleared when the file is missing. storedPath_ keeps it, so
        // FillDriverList can still match and mark the registered row.
        driverPath.clear();
    }
    // The panel can load its members before it has a site; UpdateData needs one.
    if (Attached()) {
        UpdateData(false);
    }
}

void CHardwarePanel::FillDriverList() {
    // Without a driver registry the list is empty and no row gets marked.
    rows_ = context_.drivers != nullptr ? context_.drivers->EnumerateDrivers()
                                        : std::vector<DriverEntry>{};
    marked_ = -1;
    bool chosenLoads = false;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const DriverEntry& row = rows_[i];
        // Indexes are reused once a driver is removed: the kind and the index name the stored
        // driver only while the path is still the one stored.
        if (row.kind == chosenKind && row.index == chosenIndex &&
            EqualsIgnoringCase(row.path, storedPath_)) {
            marked_ = static_cast<int>(i);
            // Only the matching row is tested for loading, not every registered driver.
            chosenLoads = DriverLoads(row.path);
            break;
        }
    }
    if (chosenLoads) {
        driverPath = rows_[static_cast<std::size_t>(marked_)].path;
    } else if (marked_ < 0 && !storedPath_.empty() && context_.disk.IsFile(storedPath_)) {
        // The stored driver is there, but the registry knows it no longer under its index.
        driverPath = kNotRegistered + storedPath_;
    } else {
        // Reached when the marked driver does not load, when no driver is stored, or when the
        // stored file is gone and no row matches.
        driverPath = kInvalidDriver;
    }
    ShowDriverPath();
    RowsChanged();
}

void CHardwarePanel::RestoreDefaults() {
    if (section_ != nullptr) {
        // The attributes are reset first, because LoadSettings then reads them back into the
        // members.
        section_->SetAttribute(key::kHardware, kDefaultOptions);
        section_->SetAttribute(key::kDriver, kNoDriverChosen);
        section_->SetAttribute(key::kServerOptions, "");
    }
    LoadSettings();
    // The list must not keep marking a driver that "Drv" no longer names.
    FillDriverList();
}

void CHardwarePanel::ShowDriverPath() {
    if (Attached()) {
        SetItemText(kDriverPath, driverPath);
    }
}

void CHardwarePanel::RowsChanged() {
    if (driverDisplay_ != nullptr) {
        driverDisplay_->RowsChanged();
    }
}

bool CHardwarePanel::OutputHasNoDebugInformation() const {
    const char* debug = output_ != nullptr ? output_->GetAttribute(key::kDebugInfo) : nullptr;
    // A missing section or attribute gives false; only a stored value that reads as 0 counts as
    // output without debug information.
    return debug != nullptr && TextToInt(debug) == 0;
}

void CHardwarePanel::WriteOptions() {
    // Taken before UpdateData overwrites the member, so that the warning below comes only when the
    // option goes from 0 to on, and not again at each later write while it stays on.
    const int alwaysLoadBefore = options.alwaysLoad;
    if (Attached()) {
        UpdateData(true);
    }
    if (OutputHasNoDebugInformation() && alwaysLoadBefore == 0 && options.alwaysLoad != 0) {
        ShowMessage(kDebugInformationWarning);
    }
    if (section_ != nullptr) {
        section_->SetAttribute(key::kHardware, FormatHardwareOptions(options).c_str());
    }
    modified_();
}

void CHardwarePanel::Browse() {
    // Fetches the present state of the controls first; otherwise UpdateData(false) below would put
    // older member values over it.
    UpdateData(true);
    BrowseForInitScript(context_, site().DialogWindow(), options.script);
    // Has to come before WriteOptions, which reads the controls again and would replace the chosen
    // script with the old text.
    UpdateData(false);
    WriteOptions();
}

void CHardwarePanel::OnDriverClicked(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        return;
    }
    const DriverEntry& entry = rows_[static_cast<std::size_t>(row)];
    marked_ = row;
    chosenKind = entry.kind;
    chosenIndex = entry.index;
    storedPath_ = entry.path;
    // A driver that does not load is still chosen and stored; only the shown text differs.
    driverPath = DriverLoads(entry.path) ? entry.path : kInvalidDriver;
    if (section_ != nullptr) {
        // Built from the entry's own path, since driverPath may hold the invalid-driver text
        // instead.
        section_->SetAttribute(
            key::kDriver,
            FormatDriverChoice(DriverKindName(entry.kind), entry.index, entry.path).c_str());
    }
    ShowDriverPath();
    RowsChanged();
    modified_();
}

void CHardwarePanel::OnDriverDoubleClicked(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size())) {
        // The operation works on the marked row; the row given here is only checked against the
        // list's range.
        RunOperation(kXdiConfigure);
    }
}

void CHardwarePanel::AddDriver() {
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = site().DialogWindow();
    request.filter = kDriverFilter;
    request.defaultExtension = ".*";
    std::optional<std::string> chosen = platform::ChooseFile(request);
    if (!chosen) {
        return;
    }
    const int kind = ValidateDriver(*chosen);
    if (kind < 0) {
        ShowMessage(*chosen + kNotADriverMessage);
        return;
    }
    // A driver registered already is chosen, not registered twice.
    FillDriverList();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].kind == kind && EqualsIgnoringCase(rows_[row].path, *chosen)) {
            OnDriverClicked(static_cast<int>(row));
            return;
        }
    }
    if (context_.drivers == nullptr || context_.drivers->AddDriver(*chosen, kind) < 0) {
        ShowMessage(*chosen + kNotRegisteredMessage);
        return;
    }
    FillDriverList();
    // The first driver is the one to use.
    if (rows_.size() == 1) {
        OnDriverClicked(0);
    }
}

void CHardwarePanel::DeleteDriver() {
    if (marked_ < 0 || marked_ >= static_cast<int>(rows_.size())) {
        return;
    }
    const DriverEntry entry = rows_[static_cast<std::size_t>(marked_)];
    if (context_.drivers != nullptr) {
        context_.drivers->RemoveDriver(entry);
    }
    DriverChoice stored;
    // The stored choice is cleared only if it names the removed driver's path, compared without
    // regard to case.
    if (section_ != nullptr &&
        ReadDriverChoice(AttributeText(section_, key::kDriver), stored) >= 2 &&
        EqualsIgnoringCase(stored.path, entry.path)) {
        section_->SetAttribute(key::kDriver, "");
        storedPath_.clear();
        driverPath.clear();
        chosenKind = -1;
        chosenIndex = -1;
        ShowDriverPath();
        modified_();
    }
    // Refilled last: with storedPath_ cleared, the removed driver cannot come back as an
    // unregistered one. For example, removing the only, stored driver leaves no rows, no mark and
    // the invalid-driver text.
    FillDriverList();
}

void CHardwarePanel::RunOperation(int mode) {
    if (rows_.empty() || marked_ < 0 || marked_ >= static_cast<int>(rows_.size()) ||
        section_ == nullptr) {
        return;
    }
    const DriverEntry& entry = rows_[static_cast<std::size_t>(marked_)];
    DriverOperation operation;
    operation.kind = entry.kind;
    operation.mode = mode;
    operation.driverPath = entry.path;
    operation.configuration = configuration_;
    operation.hostWindow = context_.model.hostWindow;
    operation.device = context_.hostInfo != nullptr ? context_.hostInfo->device : nullptr;
    switch (RunDriverOperation(context_.model, operation, *section_)) {
        case DriverOperationResult::Done:
            modified_();
            break;
        case DriverOperationResult::NoConfigurator:
            ShowMessage(kNoConfiguratorMessage);
            break;
        case DriverOperationResult::OptionsTooLong:
            ShowMessage(ServerOptionsRefusal(AttributeText(section_, key::kServerOptions).size()));
            break;
        case DriverOperationResult::ReturnedTooLong:
            ShowMessage(ServerOptionsRefusal(sizeof XdiSettingsBlock{}.serverOptions));
            break;
    }
}

void CHardwarePanel::OnCommand(int id, ControlEvent event) {
    if (id == kScript && event == ControlEvent::TextChanged) {
        // A path that cannot be stored is not: it is refused as the field is left.
        scriptTyped_ = !value_check::PathRefusals(TypedScript()).empty();
        if (!scriptTyped_) {
            WriteOptions();
        }
        return;
    }
    if (id == kScript && event == ControlEvent::FocusLost) {
        CheckScript();
        return;
    }
    if (event != ControlEvent::Clicked) {
        return;
    }
    switch (id) {
        case kRunToMain:
        case kAlwaysLoad:
        case kDownload:
            WriteOptions();
            break;
        case kBrowse:
            Browse();
            break;
        case kEdit:
            UpdateData(true);
            OpenInitScript(context_, options.script);
            break;
        case kAdd:
            AddDriver();
            break;
        case kDelete:
            DeleteDriver();
            break;
        case kConfigure:
            RunOperation(kXdiConfigure);
            break;
        case kProgram:
            RunOperation(kXdiProgram);
            break;
        default:
            break;
    }
}

std::string CHardwarePanel::TypedScript() {
    return Attached() ? controls().Text(kScript) : options.script;
}

bool CHardwarePanel::CheckScript() {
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
