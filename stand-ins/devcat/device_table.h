// The devices the catalogue knows.
#pragma once

#include <cstddef>

#include "interface/plugin_interface.h"

extern const DeviceRecord kDevices[];
extern const std::size_t kDeviceCount;
