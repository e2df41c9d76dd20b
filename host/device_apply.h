// --device NAME on an existing project: what the device page does when a device is chosen, for
// every configuration of the project, since the host keeps one device for the project.
#pragma once

#include "document/project_element.h"
#include "interface/plugin_interface.h"

// Gives each configuration the device's vendor, name and core ("DEVICE", "VENDOR", "DEV_NAME"),
// the internal regions it derives ("IROM", "IRAM", with "OldCPU"), its clock ("CLK", when the
// device names one), and marks its sources for compiling ("cModify", "asModify"). Whether any
// attribute changed.
bool ApplyDevice(ProjectElement& root, const DeviceRecord& device);
