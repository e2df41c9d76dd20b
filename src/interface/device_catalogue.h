// The device catalogue's interface: GetInterface fills a table of seven entries; the plug-in
// calls entry 5 (the selection window) and entry 6 (the current selection). The catalogue also
// exports two functions of its own for the reference host, which picks a device by name.
#pragma once

#include <cstdint>

#include "interface/plugin_interface.h"

using DevCatCreateWindowFunction = void* (*)(const char* vendor, const char* device,
                                             std::uint32_t value, const char* toolchain,
                                             void* parent);
using DevCatSelectionFunction = const DeviceRecord* (*)();

constexpr int kDevCatEntryCount = 7;
constexpr int kDevCatEntryCreateWindow = 5;
constexpr int kDevCatEntrySelection = 6;

using DevCatGetInterfaceFunction = void (*)(void** table);
// The record of the device with this name (exact), or null.
using DevCatFindDeviceFunction = const DeviceRecord* (*)(const char* name);
// Makes the named device the current selection; 0 when there is no such device.
using DevCatSelectDeviceFunction = int (*)(const char* name);

// The catalogue's file, beside the host's executable.
inline constexpr const char* kCatalogueFileName = "DevCat.dll";
inline constexpr const char* kDevCatGetInterface = "GetInterface";
inline constexpr const char* kDevCatFindDevice = "DevCatFindDevice";
inline constexpr const char* kDevCatSelectDevice = "DevCatSelectDevice";
