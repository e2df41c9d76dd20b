// Properties of a device record ("CPU=CLOCK(20) CPUTYPE(Z3) ...").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/build_config.h"
#include "interface/plugin_interface.h"

// The first property whose first strlen(key) characters equal key, without regard to case: the
// text after the key and one more character. Null for a null record or key, a record without
// properties, or no match.
const char* GetDeviceValue(const DeviceRecord* device, const char* key);

// The same over the model's copy of the device.
std::optional<std::string> DeviceValue(const DeviceCopy& device, std::string_view key);

// The model's copy of a device record.
DeviceCopy CopyDevice(const DeviceRecord& record);

// The items of a device's "CPU" property ("CLOCK(48000000) CPUTYPE(Z3) ..."): the text between
// the first "(" and the first ")" after the item's name; none when the device has no "CPU"
// property or the property no such item.
std::optional<std::string> DeviceCpuItem(const DeviceCopy& device, std::string_view item);
// The clock in Hz of the "CLOCK" item, read as "%i" does (decimal, 0x hexadecimal, 0 octal); 0
// without one.
std::uint32_t DeviceClockHz(const DeviceCopy& device);
// The zoro name of the "CPUTYPE" item ("Z3"); empty without one.
std::string DeviceCoreName(const DeviceCopy& device);

// A device record with storage of its own: what the host record's current device points to once
// the user has chosen a device, valid for as long as the holder lives (the catalogue's own record
// goes with the catalogue's library).
class HeldDeviceRecord {
public:
    HeldDeviceRecord() = default;
    HeldDeviceRecord(const HeldDeviceRecord&) = delete;
    HeldDeviceRecord& operator=(const HeldDeviceRecord&) = delete;

    // Copies every field that a reader of the record may use.
    void Take(const DeviceRecord& record);
    // The copy; null before the first Take.
    const DeviceRecord* Record() const { return held_ ? &record_ : nullptr; }

private:
    std::string vendor_;
    std::string name_;
    std::string toolchainKey_;
    std::vector<std::string> properties_;
    std::vector<const char*> pointers_;
    DeviceRecord record_{};
    bool held_ = false;
};
