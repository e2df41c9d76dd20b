// The device page ("选择CPU", template 1077): the device catalogue's selection window inside the
// page, and the chosen device applied to the configuration when the page is left.
//
// The catalogue (DevCat.dll beside the host's executable) fills a table of seven entries; entry 5
// creates its selection window, entry 6 gives the current selection. The page's window part
// (src/ui) adopts the window; without the library the page stays empty.
#pragma once

#include <array>
#include <string>

#include "interface/device_catalogue.h"
#include "platform/platform.h"
#include "settings/property_page.h"
#include "settings/settings_context.h"

class CDevicePage : public CVexaPropertyPage {
public:
    static constexpr int kTemplate = 1077;

    CDevicePage(SettingsContext& context, const std::string& libraryPath);
    ~CDevicePage() override;
    CDevicePage(const CDevicePage&) = delete;
    CDevicePage& operator=(const CDevicePage&) = delete;

    // The configuration element the page writes (the sheet's copy).
    void SetConfiguration(ProjectElement* configuration) { configuration_ = configuration; }

    // Whether the catalogue loaded and filled its table.
    bool HasCatalogue() const { return table_[kDevCatEntryCreateWindow] != nullptr; }
    // The catalogue's selection window for the page's window, the current device preselected;
    // null without a catalogue or when it gives none.
    void* CreateSelectionWindow(void* pageWindow);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnApply() override;

    // Tells the host of the device applied since it last heard of one (DeviceSelected). The sheet
    // calls it when the changed device reaches the project document without an apply.
    void AnnounceDevice();
    bool DeviceApplied() const { return applied_; }

private:
    const DeviceRecord* Selection() const;
    void ApplyDevice(const DeviceRecord& record);

    SettingsContext& context_;
    platform::LibraryHandle library_ = nullptr;
    std::array<void*, kDevCatEntryCount> table_{};
    ProjectElement* configuration_ = nullptr;
    std::string shownName_;      // the device shown when the page was last entered
    std::string toolchainName_;  // the project's toolchain
    bool applied_ = false;       // a device was applied to the configuration
    bool announced_ = true;      // the host heard of the device last applied
};
