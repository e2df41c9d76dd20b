// A device catalogue of our own in place of the host's.
#include <cstring>

#include "device_table.h"
#include "interface/device_catalogue.h"
#include "platform/library_export.h"
#include "selection.h"

namespace {

// The one selection shared by the table's entries, the exported functions and the selection
// window; null until a device is selected. The callers pass records of the static kDevices, so
// there is nothing to free.
const DeviceRecord* g_selection = nullptr;

// A null or unknown device name leaves the previous selection as it is, and the window is still
// asked for.
void* CreateSelectionWindow(const char* vendor, const char* device, std::uint32_t, const char*,
                            void* parent) {
    if (const DeviceRecord* record = FindDevice(device)) {
        Select(record);
    }
    return OpenSelectionWindow(vendor, device, parent);
}

void* Unused() {
    return nullptr;
}

}  // namespace

const DeviceRecord* CurrentSelection() {
    return g_selection;
}

void Select(const DeviceRecord* device) {
    g_selection = device;
}

const DeviceRecord* FindDevice(const char* name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < kDeviceCount; ++i) {
        if (std::strcmp(kDevices[i].name, name) == 0) {
            return &kDevices[i];
        }
    }
    return nullptr;
}

extern "C" VEXA_EXPORT void GetInterface(void** table) {
    if (table == nullptr) {
        return;
    }
    // Every entry is filled first, so that one without a function of its own returns null instead
    // of being a null pointer. The caller's array needs room for kDevCatEntryCount pointers.
    for (int i = 0; i < kDevCatEntryCount; ++i) {
        table[i] = reinterpret_cast<void*>(&Unused);
    }
    table[kDevCatEntryCreateWindow] = reinterpret_cast<void*>(&CreateSelectionWindow);
    table[kDevCatEntrySelection] = reinterpret_cast<void*>(&CurrentSelection);
}

extern "C" VEXA_EXPORT const DeviceRecord* DevCatFindDevice(const char* name) {
    return FindDevice(name);
}

extern "C" VEXA_EXPORT int DevCatSelectDevice(const char* name) {
    const DeviceRecord* record = FindDevice(name);
    if (record == nullptr) {
        return 0;
    }
    Select(record);
    return 1;
}
