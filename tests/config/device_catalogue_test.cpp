// The device catalogue, loaded as the library it is from the staged installation.
#include <gtest/gtest.h>

#include <cstring>

#include "config/device_values.h"
#include "platform/platform.h"
#include "interface/device_catalogue.h"
#include "support/fake_host.h"

namespace {

// Goes through the library's exported functions in the order a host would: fill the table, ask for
// the selection, select, ask again. The library stays open until the end, because the function
// pointers are valid only while it is loaded.
TEST(DeviceCatalogue, FillsItsTableAndReportsTheSelection) {
    platform::LibraryHandle library = platform::OpenLibrary(StagedPath("DevCat.dll"));
    ASSERT_NE(library, nullptr);
    auto getInterface = reinterpret_cast<DevCatGetInterfaceFunction>(
        platform::FindSymbol(library, kDevCatGetInterface));
    auto select = reinterpret_cast<DevCatSelectDeviceFunction>(
        platform::FindSymbol(library, kDevCatSelectDevice));
    auto find = reinterpret_cast<DevCatFindDeviceFunction>(
        platform::FindSymbol(library, kDevCatFindDevice));
    ASSERT_NE(getInterface, nullptr);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(find, nullptr);

    // Starts as all nulls, so an entry that getInterface leaves out shows up in the loop below.
    void* table[kDevCatEntryCount] = {};
    getInterface(table);
    for (void* entry : table) {
        EXPECT_NE(entry, nullptr);
    }
    auto selection = reinterpret_cast<DevCatSelectionFunction>(table[kDevCatEntrySelection]);
    // Before the first successful select there is no selection. An unknown name is answered with
    // 0.
    EXPECT_EQ(selection(), nullptr);
    EXPECT_EQ(select("VX999"), 0);
    EXPECT_EQ(select("VX500"), 1);
    const DeviceRecord* device = selection();
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->name, "VX500");
    // Compares addresses, not contents: the selection and the search must give the very same
    // record.
    EXPECT_EQ(device, find("VX500"));

    // Each device's "CPU" carries the four items the plug-in reads.
    for (const char* name : {"VX100", "VX300", "VX500", "VX520"}) {
        const DeviceRecord* record = find(name);
        ASSERT_NE(record, nullptr) << name;
        const char* cpu = GetDeviceValue(record, "CPU");
        ASSERT_NE(cpu, nullptr) << name;
        EXPECT_NE(std::strstr(cpu, "CLOCK("), nullptr) << name;
        EXPECT_NE(std::strstr(cpu, "CPUTYPE(Z"), nullptr) << name;
        EXPECT_NE(std::strstr(cpu, "IRAM("), nullptr) << name;
    }
    platform::CloseLibrary(library);
}

}  // namespace
