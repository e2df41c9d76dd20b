// Without windows the catalogue only preselects the device it is given.
#include "selection.h"

void* OpenSelectionWindow(const char*, const char* device, void*) {
    if (const DeviceRecord* record = FindDevice(device)) {
        Select(record);
    }
    return nullptr;
}
