// The records through which the host's debugger asks for its launch parameters (slot 10).
//
// DebugLaunchRecord belongs to the host and is filled by the plug-in; DebugInterfaceBlock belongs
// to the plug-in (one per process) and the record points to it. Texts are zero-terminated, 8-bit.
// The layouts are binding on 32-bit Windows; on 64-bit Linux the same structs take their natural
// layout.
#pragma once

#include <cstddef>
#include <cstdint>

struct DebugInterfaceBlock;

// An entry of the interface block through which the debugger writes a setting back.
using DebugWriteBack = void (*)(const char* text);

struct DebugLaunchRecord {
    std::int32_t simulator;       // 1 software simulation, 0 hardware debugging
    std::int32_t reserved;        // not written by the plug-in
    std::int32_t simAlwaysLoad;   // simulator: always load debug information
    std::int32_t simRunToMain;    // simulator: run to main
    std::int32_t hwAlwaysLoad;    // hardware: always load debug information
    std::int32_t hwRunToMain;     // hardware: run to main
    char driverPath[260];         // the driver DLL
    char driverArea[2048 - 260];  // the rest of the driver's area, not written
    char programFile[260];        // the image the debugger loads
    DebugInterfaceBlock* interfaceBlock;
};

struct DebugInterfaceBlock {
    DebugWriteBack setDriverPath;     // writes a driver path back into "Drv"
    DebugWriteBack setAppPath;        // writes "AppPath"
    DebugWriteBack setServerOptions;  // writes "SrvOpt"
    char script[260];                 // the initialisation script
    std::int32_t version;             // always 2
    char driverKind[255];             // "RDI", "JDI" or "AGDI"
    char serverOptions[4096];
    std::int32_t download;  // download the program to the target
};

// The value that GetInterface puts into DebugInterfaceBlock::version.
inline constexpr std::int32_t kDebugInterfaceVersion = 2;

#if defined(_WIN32) && defined(__i386__)
static_assert(offsetof(DebugLaunchRecord, simulator) == 0);
static_assert(offsetof(DebugLaunchRecord, reserved) == 4);
static_assert(offsetof(DebugLaunchRecord, simAlwaysLoad) == 8);
static_assert(offsetof(DebugLaunchRecord, simRunToMain) == 12);
static_assert(offsetof(DebugLaunchRecord, hwAlwaysLoad) == 16);
static_assert(offsetof(DebugLaunchRecord, hwRunToMain) == 20);
static_assert(offsetof(DebugLaunchRecord, driverPath) == 24);
static_assert(offsetof(DebugLaunchRecord, driverArea) == 284);
static_assert(offsetof(DebugLaunchRecord, programFile) == 2072);
static_assert(offsetof(DebugLaunchRecord, interfaceBlock) == 2332);
static_assert(sizeof(DebugLaunchRecord) == 2336);

static_assert(offsetof(DebugInterfaceBlock, setDriverPath) == 0);
static_assert(offsetof(DebugInterfaceBlock, setAppPath) == 4);
static_assert(offsetof(DebugInterfaceBlock, setServerOptions) == 8);
static_assert(offsetof(DebugInterfaceBlock, script) == 12);
static_assert(offsetof(DebugInterfaceBlock, version) == 272);
static_assert(offsetof(DebugInterfaceBlock, driverKind) == 276);
static_assert(offsetof(DebugInterfaceBlock, serverOptions) == 531);
static_assert(offsetof(DebugInterfaceBlock, download) == 4628);
static_assert(sizeof(DebugInterfaceBlock) == 4632);
#endif
