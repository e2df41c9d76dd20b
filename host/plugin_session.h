// The loaded plug-in: its library, its table with the host's slots filled in, and the records
// that the host hands it at start-up, which live as long as the plug-in is loaded.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "interface/plugin_interface.h"
#include "platform/platform.h"

struct SessionSettings {
    std::string pluginPath;   // host form
    std::string hostFolder;   // host form, ending in "\"
    std::string projectFile;  // full host path
    std::string toolchainName;
    std::string deviceName;   // empty: no current device
    std::string catalogPath;  // the device catalogue, host form
};

class PluginSession {
public:
    PluginSession() = default;
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // Loads the plug-in, takes its table and fills the host's slots, and finds the current
    // device in the catalogue. False with a message.
    bool Load(const SessionSettings& settings, std::string& error);
    // Slot 0 with the host's record; its result (1: the toolchain is usable).
    int Init();
    // Unloads the plug-in; nothing of it may be called afterwards.
    void Unload();

    PluginInterface& Table() { return *table_; }
    // The host's record that slot 0 received.
    const HostInfo& Info() const { return info_; }

private:
    SessionSettings settings_;
    bool LoadDevice(std::string& error);

    platform::LibraryHandle library_ = nullptr;
    platform::LibraryHandle catalog_ = nullptr;
    const DeviceRecord* device_ = nullptr;
    double clock_ = 0.0;
    PluginInterface* table_ = nullptr;
    platform::WindowHandle window_ = nullptr;
    std::array<std::uint8_t, kOptionBlockSize> optionBlock_{};
    std::array<std::uint8_t, kToolchainBlockSize> toolchainBlock_{};
    HostInfo info_{};
};

// The clock in MHz that a device's "CPU" property gives with its CLOCK item (in Hz); none when
// the device names no clock.
std::optional<double> DeviceClock(const DeviceRecord& device);

// The line that the host prints when the plug-in asks it to open a file; empty when the data
// are no open-file message.
std::string OpenFileLine(const void* data, std::size_t size);
