// The catalogue's current selection, which table entry 6 gives.
#pragma once

#include "interface/plugin_interface.h"

const DeviceRecord* CurrentSelection();
void Select(const DeviceRecord* device);

// The device of that name, or null.
const DeviceRecord* FindDevice(const char* name);

// The selection window for table entry 5: on Windows a top-level window with the vendors and
// their devices, the device named preselected; elsewhere no window, only the preselection.
void* OpenSelectionWindow(const char* vendor, const char* device, void* parent);
