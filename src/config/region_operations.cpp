#include "config/region_operations.h"

#include <cstdio>

#include "config/device_values.h"
#include "config/memory_regions.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"

namespace {

// The device page's form: "%i-%i" between the brackets after key, both keys as the startup
// region.
void SetInternalFromDevice(const DeviceCopy& device, ProjectElement* configuration,
                           std::string_view key) {
    if (configuration == nullptr) {
        return;
    }
    std::optional<std::string> range = DeviceCpuItem(device, key);
    // A device without this item leaves the stored region as it was.
    if (!range) {
        return;
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ScanText(*range, "%i-%i", &first, &last);
    char text[64];
    // The range includes its last address, hence the + 1: "0x0-0x3FFF" scans to 0 and 16383 and
    // gives "1,0x00000000,0x00004000,1#0,-1,0,0".
    std::snprintf(text, sizeof text, "1,0x%08x,0x%08x,1#0,-1,0,0", static_cast<unsigned>(first),
                  static_cast<unsigned>(last - first + 1));
    configuration->SetAttribute(std::string(key).c_str(), text);
}

}  // namespace

void RefreshInternalRegions(HostServices& host, const BuildConfig& model,
                            ProjectElement* configuration) {
    if (configuration == nullptr) {
        return;
    }
    const char* old = configuration->GetAttribute(key::kOldDevice);
    const DeviceCopy& device = model.device;
    // Nothing is derived for an element without "OldCPU" or a model without a device name. The
    // change below stores the new name in "OldCPU", so a repeated call with the same device stops
    // here and does not overwrite regions edited since.
    if (old == nullptr || device.name.empty() || device.name == old) {
        return;
    }
    std::string cpu = DeviceValue(device, device_property::kCpu).value_or("");
    char clockText[64];
    std::snprintf(clockText, sizeof clockText, "%f", model.clock);
    ChangeThroughCopy(host, configuration, [&](ProjectElement& copy) {
        copy.SetAttribute(key::kInternalRom,
                          InternalRegionFromDevice(cpu, device_property::kInternalRom).c_str());
        copy.SetAttribute(key::kInternalRam,
                          InternalRegionFromDevice(cpu, device_property::kInternalRam).c_str());
        copy.SetAttribute(key::kOldDevice, device.name.c_str());
        copy.SetAttribute(key::kClock, clockText);
    });
}

void SetIromFromDevice(const DeviceCopy& device, ProjectElement* configuration) {
    SetInternalFromDevice(device, configuration, device_property::kInternalRom);
}

void SetIramFromDevice(const DeviceCopy& device, ProjectElement* configuration) {
    SetInternalFromDevice(device, configuration, device_property::kInternalRam);
}
