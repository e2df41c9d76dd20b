// Properties of a device record ("CPU=CLOCK(20) CPUTYPE(Z3) ...").
#pragma once

#include <optional>
#include <string>
#include <string_view>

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
