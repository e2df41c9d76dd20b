// The catalogue's current selection, which table entry 6 gives.
#pragma once

#include "interface/plugin_interface.h"

const DeviceRecord* CurrentSelection();
void Select(const DeviceRecord* device);

// The device of that name, or null.
const DeviceRecord* FindDevice(const char* name);

// The selection window for table entry 5, once the device named is the selection: on Windows a
// top-level window with the vendors and their devices, that device chosen; elsewhere none.
void* OpenSelectionWindow(const char* vendor, const char* device, void* parent);
