#include "device_apply.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "config/device_values.h"
#include "config/region_operations.h"
#include "config/settings_keys.h"
#include "project_tree.h"

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

Attributes AttributesOf(const ProjectElement& element) {
    Attributes list;
    for (const ElementAttribute* node = element.FirstAttribute(); !element.IsEnd(node);
         node = node->next) {
        list.emplace_back(node->name.c_str(), node->value.c_str());
    }
    return list;
}

}  // namespace

bool ApplyDevice(ProjectElement& root, const DeviceRecord& record) {
    const DeviceCopy device = CopyDevice(record);
    bool changed = false;
    for (ProjectElement* configuration : Configurations(root)) {
        const Attributes before = AttributesOf(*configuration);
        configuration->SetAttribute(key::kVendor, record.vendor != nullptr ? record.vendor : "");
        configuration->SetAttribute(key::kDevice, record.name != nullptr ? record.name : "");
        configuration->SetAttribute(key::kCoreName, DeviceCoreName(device).c_str());
        SetIramFromDevice(device, configuration);
        SetIromFromDevice(device, configuration);
        configuration->SetAttribute(key::kOldDevice, record.name != nullptr ? record.name : "");
        if (const std::uint32_t hertz = DeviceClockHz(device); hertz != 0) {
            char clock[64];
            std::snprintf(clock, sizeof clock, "%lf", hertz / 1e6);
            configuration->SetAttribute(key::kClock, clock);
        }
        if (AttributesOf(*configuration) != before) {
            configuration->SetAttributeInt(key::kAsmModified, 1);
            configuration->SetAttributeInt(key::kCModified, 1);
            changed = true;
        }
    }
    return changed;
}
