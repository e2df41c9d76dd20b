/*
 * Hosts a device catalogue loaded from a library and carries the user's choice into the project.
 * The constructor fetches the catalogue's function table, through which the selection window is
 * created and the current choice is read. Leaving the page compares that choice with what was
 * shown before and, if it differs, updates the model and the configuration. The host is told of
 * the new device later, when the settings are applied.
 */
#include "settings/device_page.h"

#include <cstring>

#include "config/attribute_values.h"
#include "config/device_values.h"
#include "config/region_operations.h"
#include "config/settings_keys.h"

CDevicePage::CDevicePage(SettingsContext& context, const std::string& libraryPath)
    : CVexaPropertyPage(kTemplate), context_(context) {
    if (libraryPath.empty()) {
        return;
    }
    library_ = platform::OpenLibrary(libraryPath);
    if (library_ == nullptr) {
        return;  // the page stays empty; the rest of the sheet works
    }
    auto getInterface = reinterpret_cast<DevCatGetInterfaceFunction>(
        platform::FindSymbol(library_, kDevCatGetInterface));
    if (getInterface == nullptr) {
        return;  // a catalogue without its table is no catalogue
    }
    getInterface(table_.data());
}

CDevicePage::~CDevicePage() {
    if (library_ != nullptr) {
        platform::CloseLibrary(library_);
    }
}

const DeviceRecord* CDevicePage::Selection() const {
    // Table entries are untyped and are cast to their function type before use. A null entry
    // counts as no selection.
    auto selection = reinterpret_cast<DevCatSelectionFunction>(table_[kDevCatEntrySelection]);
    return selection != nullptr ? selection() : nullptr;
}

void* CDevicePage::CreateSelectionWindow(void* pageWindow) {
    auto create = reinterpret_cast<DevCatCreateWindowFunction>(table_[kDevCatEntryCreateWindow]);
    if (create == nullptr) {
        return nullptr;
    }
    const HostInfo* info = context_.hostInfo;
    const DeviceRecord* device = info != nullptr ? info->device : nullptr;
    std::uint32_t value = 0;
    if (info != nullptr && info->toolchainBlock != nullptr) {
        // The value sits at a byte offset in an untyped block, and copying its bytes avoids any
        // demand on alignment.
        std::memcpy(
            &value,
            static_cast<const std::uint8_t*>(info->toolchainBlock) + kToolchainBlockValueOffset,
            sizeof value);
    }
    // Local strings keep the characters passed to create alive until it returns.
    const std::string vendor(TextOrEmpty(device != nullptr ? device->vendor : nullptr));
    const std::string name(TextOrEmpty(device != nullptr ? device->name : nullptr));
    return create(vendor.c_str(), name.c_str(), value, toolchainName_.c_str(), pageWindow);
}

bool CDevicePage::OnInitDialog() {
    CVexaPropertyPage::OnInitDialog();
    const HostInfo* info = context_.hostInfo;
    // CreateSelectionWindow passes this name on and OnKillActive compares with it, so both rely on
    // this step having run.
    toolchainName_ = TextOrEmpty(info != nullptr ? info->toolchainName : nullptr);
    const DeviceRecord* device = info != nullptr ? info->device : nullptr;
    shownName_ = TextOrEmpty(device != nullptr ? device->name : nullptr);
    return true;
}

bool CDevicePage::OnSetActive() {
    if (const DeviceRecord* selected = Selection()) {
        // The selection on entry becomes the name to compare with, so leaving without another
        // choice is not taken for a new name.
        shownName_ = TextOrEmpty(selected->name);
    }
    return true;
}

bool CDevicePage::OnKillActive() {
    const DeviceRecord* selected = Selection();
    if (selected == nullptr) {
        return true;
    }
    // The catalogue's record lives only as long as its library: the host's record points at a
    // copy that lives as long as the plug-in.
    const DeviceRecord* current = selected;
    if (context_.chosenDevice != nullptr) {
        context_.chosenDevice->Take(*selected);
        current = context_.chosenDevice->Record();
    }
    if (context_.hostInfo != nullptr) {
        // The host's record is switched even when nothing changed, and before the sheet is
        // notified, so AnnounceDevice later finds the chosen device there.
        context_.hostInfo->device = current;
    }
    // A device of the same name still counts as changed when its toolchain key differs from the
    // name read in OnInitDialog.
    const bool changed = shownName_ != TextOrEmpty(current->name) ||
                         toolchainName_ != TextOrEmpty(current->toolchainKey);
    if (changed) {
        ApplyDevice(*current);
        OnModify();
        SendSettingsAppliedToSheet();
    }
    return true;
}

void CDevicePage::ApplyDevice(const DeviceRecord& record) {
    BuildConfig& model = context_.model;
    // The model gets its copy first, because the core name and both memory regions below are
    // derived from model.device rather than from the record.
    model.device = CopyDevice(record);
    if (configuration_ != nullptr) {
        // A new device marks both the assembler and the C settings as modified.
        configuration_->SetAttributeInt(key::kAsmModified, 1);
        configuration_->SetAttributeInt(key::kCModified, 1);
        configuration_->SetAttribute(key::kVendor, TextOrEmpty(record.vendor).data());
        configuration_->SetAttribute(key::kDevice, TextOrEmpty(record.name).data());
        // The zoro name, which the options need: the target page derives it when it is empty.
        configuration_->SetAttribute(key::kCoreName, DeviceCoreName(model.device).c_str());
        SetIramFromDevice(model.device, configuration_);
        SetIromFromDevice(model.device, configuration_);
    }
    shownName_ = TextOrEmpty(record.name);
    applied_ = true;
    // Rearms AnnounceDevice, so the next OnApply reports this device.
    announced_ = false;
}

void CDevicePage::AnnounceDevice() {
    if (announced_) {
        return;
    }
    // Set before the call, so a nested call would return at once and one applied device is
    // announced only once.
    announced_ = true;
    const HostInfo* info = context_.hostInfo;
    context_.host.DeviceSelected(info != nullptr ? info->device : nullptr);
}

bool CDevicePage::OnApply() {
    // The host hears of the device before the base class does its part of applying.
    AnnounceDevice();
    return CVexaPropertyPage::OnApply();
}
