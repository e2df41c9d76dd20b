/*
 * Brings a plug-in library and an optional device catalogue into the process, connects the plug-in
 * to the host and takes both down again. Load goes before Init: it obtains the table through which
 * Init calls the plug-in, and copies the settings whose strings Init passes on by pointer. The
 * device record comes out of the catalogue library, which therefore stays open beside the plug-in.
 * Unload may follow a partly failed Load or run twice, since it tests and clears each handle.
 */
#include "plugin_session.h"

#include <cstdio>
#include <cstring>

#include "config/device_values.h"
#include "config/text_scan.h"
#include "host_services.h"
#include "interface/device_catalogue.h"
#include "interface/open_file_message.h"

// A CPU value containing CLOCK(12000000) scans as 12000000 and gives 12.0. A missing property, a
// missing item or an item without a number gives none.
std::optional<double> DeviceClock(const DeviceRecord& device) {
    const char* cpu = GetDeviceValue(&device, "CPU");
    const char* clock = cpu != nullptr ? std::strstr(cpu, "CLOCK(") : nullptr;
    double hertz = 0;
    if (clock == nullptr || ScanText(clock, "CLOCK(%lf", &hertz) != 1) {
        return std::nullopt;
    }
    return hertz / 1e6;
}

std::string OpenFileLine(const void* data, std::size_t size) {
    std::optional<std::string> path = DecodeOpenFileMessage(data, size);
    return path ? "Open file: " + *path + "\n" : std::string();
}

PluginSession::~PluginSession() {
    Unload();
}

// When only the device step fails, the plug-in stays loaded until Unload or the destructor runs.
bool PluginSession::Load(const SessionSettings& settings, std::string& error) {
    settings_ = settings;
    std::string why;
    library_ = platform::OpenLibrary(settings_.pluginPath, &why);
    if (library_ == nullptr) {
        error = "cannot load the plug-in " + settings_.pluginPath + ": " + why;
        return false;
    }
    auto getInterface =
        reinterpret_cast<GetInterfaceFunction>(platform::FindSymbol(library_, "GetInterface"));
    table_ = getInterface != nullptr ? getInterface() : nullptr;
    if (table_ == nullptr) {
        error = "the plug-in " + settings_.pluginPath + " has no interface table";
        Unload();
        return false;
    }
    FillHostSlots(*table_);
    return LoadDevice(error);
}

bool PluginSession::LoadDevice(std::string& error) {
    if (settings_.deviceName.empty()) {
        return true;
    }
    std::string why;
    catalog_ = platform::OpenLibrary(settings_.catalogPath, &why);
    if (catalog_ == nullptr) {
        error = "cannot load the device catalogue " + settings_.catalogPath + ": " + why;
        return false;
    }
    auto find = reinterpret_cast<DevCatFindDeviceFunction>(
        platform::FindSymbol(catalog_, kDevCatFindDevice));
    if (find == nullptr) {
        error = "the device catalogue " + settings_.catalogPath + " has no " + kDevCatFindDevice;
        return false;
    }
    device_ = find(settings_.deviceName.c_str());
    if (device_ == nullptr) {
        error = "the device catalogue has no device \"" + settings_.deviceName + "\"";
        return false;
    }
    // A device without a readable clock counts as 0.0, and Init still passes the address of that
    // value; it passes null only when there is no device.
    clock_ = DeviceClock(*device_).value_or(0.0);
    return true;
}

int PluginSession::Init() {
    if (table_ == nullptr || table_->Init == nullptr) {
        return 0;
    }
    // A repeated Init keeps the existing window. Each line is flushed so that it appears at once
    // even when standard output is a pipe.
    if (window_ == nullptr) {
        window_ = platform::CreateMessageWindow(
            [](std::uintptr_t tag, const void* data, std::size_t size) {
                std::string line = tag == 0 ? OpenFileLine(data, size) : std::string();
                if (!line.empty()) {
                    std::fputs(line.c_str(), stdout);
                    std::fflush(stdout);
                }
            });
    }
    // The record points into this session's own members, so the session has to outlive the
    // plug-in's use of it.
    info_ = HostInfo{};
    info_.window = window_;
    info_.hostFolder = settings_.hostFolder.c_str();
    info_.projectFile = settings_.projectFile.c_str();
    info_.optionBlock = optionBlock_.data();
    info_.clock = device_ != nullptr ? &clock_ : nullptr;
    info_.device = device_;
    info_.toolchainBlock = toolchainBlock_.data();
    info_.toolchainName = settings_.toolchainName.c_str();
    return table_->Init(&info_);
}

// The plug-in goes first because it was handed the device record and the window; both stay valid
// while it is being unloaded.
void PluginSession::Unload() {
    table_ = nullptr;
    if (library_ != nullptr) {
        platform::CloseLibrary(library_);
        library_ = nullptr;
    }
    device_ = nullptr;
    if (catalog_ != nullptr) {
        platform::CloseLibrary(catalog_);
        catalog_ = nullptr;
    }
    if (window_ != nullptr) {
        platform::DestroyMessageWindow(window_);
        window_ = nullptr;
    }
}
