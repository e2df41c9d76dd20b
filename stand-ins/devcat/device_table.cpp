#include "device_table.h"

namespace {

// "CPU" carries the clock in Hz, the zoro type, and the first and last address of the internal
// ROM and RAM.
const char* const kVx100[] = {
    "FLASH=32K", "CPU=CLOCK(20000000) CPUTYPE(Z1) IROM(0x0-0x7FFF) IRAM(0x20000000-0x20000FFF)",
    nullptr};
const char* const kVx300[] = {
    "FLASH=128K", "CPU=CLOCK(48000000) CPUTYPE(Z3) IROM(0x0-0x1FFFF) IRAM(0x20000000-0x20003FFF)",
    nullptr};
const char* const kVx500[] = {
    "FLASH=512K", "CPU=CLOCK(96000000) CPUTYPE(Z5) IROM(0x0-0x7FFFF) IRAM(0x20000000-0x2000FFFF)",
    nullptr};
const char* const kVx520[] = {
    "FLASH=0K", "CPU=CLOCK(120000000) CPUTYPE(Z5) IRAM(0x20000000-0x2001FFFF)", nullptr};

// Devices of another vendor whose "CPU" entry names no clock and no zoro type: what the settings
// pages make of such a device shows with them.
const char* const kOr10[] = {"FLASH=64K", "CPU=IROM(0x0-0xFFFF) IRAM(0x20000000-0x200007FF)",
                             nullptr};
const char* const kOr20[] = {"CPU=IRAM(0x20000000-0x20001FFF)", nullptr};

constexpr const char* kToolchain = "Vexa GCC";

}  // namespace

const DeviceRecord kDevices[] = {
    {"Vexa", "VX100", 1, kVx100, 1, nullptr, kToolchain},
    {"Vexa", "VX300", 2, kVx300, 3, nullptr, kToolchain},
    {"Vexa", "VX500", 3, kVx500, 5, nullptr, kToolchain},
    {"Vexa", "VX520", 4, kVx520, 5, nullptr, kToolchain},
    {"Orion", "OR10", 5, kOr10, 0, nullptr, kToolchain},
    {"Orion", "OR20", 6, kOr20, 0, nullptr, kToolchain},
};
const std::size_t kDeviceCount = sizeof kDevices / sizeof kDevices[0];
