// The table through which host and plug-in call each other, and the records that cross it.
// The layouts are binding on 32-bit Windows; on 64-bit Linux the same structs take their natural
// layout (pointers 8 bytes, every other field its own type).
#pragma once

#include <cstddef>
#include <cstdint>

struct ProjectElement;

// The size of the host's option block that HostInfo points to.
inline constexpr std::size_t kOptionBlockSize = 2336;
// The least size of the host's toolchain block: the device page reads the 32-bit value at offset
// kToolchainBlockValueOffset for the device catalogue.
inline constexpr std::size_t kToolchainBlockValueOffset = 264;
inline constexpr std::size_t kToolchainBlockSize = kToolchainBlockValueOffset + 4;

// The device record of the device catalogue, also the current device of HostInfo field 6.
struct DeviceRecord {
    const char* vendor;
    const char* name;
    std::uint32_t value;
    const char* const* properties;  // ended by a null entry; each begins with its key
    std::uint16_t value16;
    const void* reserved;  // not read by the plug-in
    const char* toolchainKey;
};

// What the host hands to slot 0.
struct HostInfo {
    void* window;             // the host's main window
    const char* hostFolder;   // ends in "\"
    const char* projectFile;  // full path of the project file
    std::uint32_t unused;
    void* optionBlock;           // kOptionBlockSize bytes, or null
    const double* clock;         // MHz, or null
    const DeviceRecord* device;  // or null
    void* toolchainBlock;        // null: no toolchain set-up
    const char* toolchainName;
};

// Every entry uses the caller-cleans convention (cdecl), the default of free functions.
struct PluginInterface {
    // Entries filled by the plug-in.
    int (*Init)(HostInfo* info);                                    // 0
    void (*ElementCreated)(ProjectElement* element);                // 1
    void (*OpenProject)(ProjectElement* root, const char* active);  // 2
    int (*ShowSettings)(ProjectElement* element);                   // 3
    int (*Reserved4)();                                             // 4
    int (*BuildProject)(int rebuild);                               // 5
    int (*CompileFile)(ProjectElement* file);                       // 6
    void (*StopBuild)();                                            // 7
    void (*RemoveOutputs)();                                        // 8
    std::uintptr_t (*ElementNotify)(int op, void* arg);             // 9
    int (*GetDebugParameters)(void* record);                        // 10
    void (*Reserved11)();                                           // 11

    // Host services, filled by the host after GetInterface.
    void* HostReserved12;                                                                    // 12
    int (*UpdateElement)(ProjectElement* element, ProjectElement* copy);                     // 13
    ProjectElement* (*GetChildElement)(ProjectElement* parent, const char* name, int zero);  // 14
    int (*RemoveChildElement)(ProjectElement* parent, ProjectElement* child);                // 15
    int (*RunCommand)(const char* commandLine, const char* folder, char* buffer, int size,
                      int* exitCode);               // 16
    int (*OutputText)(const char* text, int zero);  // 17
    int (*BeginOutput)();                           // 18
    void* HostReserved19;                           // 19

    // Enumerations filled by the plug-in.
    int (*NextDependency)(const char* sourcePath, char* buffer, int size, int restart);  // 20
    int (*NextIncludeFolder)(char* buffer, int size, int restart);                       // 21
    int (*Reserved22)();                                                                 // 22

    int (*DeviceSelected)(const DeviceRecord* device);  // 23, host
    void* Unused24;                                     // 24
};

// ElementNotify operations.
enum ElementNotifyOp : int {
    kNotifyElementName = 0,
    kNotifyElementRemoved = 1,
    kNotifyActivated = 2,
    kNotifyRenamed = 3,
};

#if defined(_WIN32) && defined(__i386__)
static_assert(sizeof(PluginInterface) == 100);
static_assert(offsetof(PluginInterface, Init) == 0x00);
static_assert(offsetof(PluginInterface, ShowSettings) == 0x0c);
static_assert(offsetof(PluginInterface, BuildProject) == 0x14);
static_assert(offsetof(PluginInterface, StopBuild) == 0x1c);
static_assert(offsetof(PluginInterface, ElementNotify) == 0x24);
static_assert(offsetof(PluginInterface, GetDebugParameters) == 0x28);
static_assert(offsetof(PluginInterface, Reserved11) == 0x2c);
static_assert(offsetof(PluginInterface, HostReserved12) == 0x30);
static_assert(offsetof(PluginInterface, UpdateElement) == 0x34);
static_assert(offsetof(PluginInterface, GetChildElement) == 0x38);
static_assert(offsetof(PluginInterface, RemoveChildElement) == 0x3c);
static_assert(offsetof(PluginInterface, RunCommand) == 0x40);
static_assert(offsetof(PluginInterface, OutputText) == 0x44);
static_assert(offsetof(PluginInterface, BeginOutput) == 0x48);
static_assert(offsetof(PluginInterface, HostReserved19) == 0x4c);
static_assert(offsetof(PluginInterface, NextDependency) == 0x50);
static_assert(offsetof(PluginInterface, NextIncludeFolder) == 0x54);
static_assert(offsetof(PluginInterface, Reserved22) == 0x58);
static_assert(offsetof(PluginInterface, DeviceSelected) == 0x5c);
static_assert(offsetof(PluginInterface, Unused24) == 0x60);
static_assert(sizeof(HostInfo) == 36);
static_assert(offsetof(HostInfo, device) == 24);
static_assert(offsetof(HostInfo, toolchainName) == 32);
static_assert(sizeof(DeviceRecord) == 28);
static_assert(offsetof(DeviceRecord, properties) == 12);
static_assert(offsetof(DeviceRecord, value16) == 16);
static_assert(offsetof(DeviceRecord, toolchainKey) == 24);
#endif

// The plug-in's only export, GetInterface.
using GetInterfaceFunction = PluginInterface* (*)();
