// The settings block that the plug-in hands to ConfigXDI, the export of the debug configurator
// SVexa.dll, for its configure and program operations. The configurator gives the new server
// options back in the block. Texts are zero-terminated, 8-bit. The layout is binding on 32-bit
// Windows; on 64-bit Linux the struct takes its natural layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/plugin_interface.h"

struct XdiSettingsBlock {
    char driverPath[260];
    char serverOptions[4096];    // in: "SrvOpt"; out: the new options
    void* hostWindow;            // the host's main window
    const DeviceRecord* device;  // the current device, or null
    const char* projectPath;     // project file with the active configuration's name inserted
    std::int32_t littleEndian;   // 1 when the configuration's "Big_endian" is 0 or absent
};

// ConfigXDI(kind code, mode, block), C calling convention; the result is not used.
using ConfigXdiFunction = int (*)(int kind, int mode, XdiSettingsBlock* block);

inline constexpr const char* kConfiguratorFileName = "SVexa.dll";
inline constexpr const char* kConfigXdiExport = "ConfigXDI";

// The modes of ConfigXDI: the configure and the program button.
inline constexpr int kXdiConfigure = 0;
inline constexpr int kXdiProgram = 1;

#if defined(_WIN32) && defined(__i386__)
static_assert(offsetof(XdiSettingsBlock, driverPath) == 0);
static_assert(offsetof(XdiSettingsBlock, serverOptions) == 260);
static_assert(offsetof(XdiSettingsBlock, hostWindow) == 4356);
static_assert(offsetof(XdiSettingsBlock, device) == 4360);
static_assert(offsetof(XdiSettingsBlock, projectPath) == 4364);
static_assert(offsetof(XdiSettingsBlock, littleEndian) == 4368);
static_assert(sizeof(XdiSettingsBlock) == 4372);
#endif
