// Drives the readers of a device record's properties over any property list: GetDeviceValue on
// the record, DeviceValue on the model's copy of it, and the internal regions that the device page
// derives from the "CPU" property.
//
// Input: the key, up to a line feed, and the rest is the properties, one a line (a zero byte ends
// a property, as in the record).
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/device_values.h"
#include "config/memory_regions.h"
#include "config/region_operations.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "document/project_element.h"
#include "fuzz_input.h"

namespace {

// The value for key as device_values.h states it, found the plain way.
std::optional<std::string> Expected(const std::vector<std::string>& properties,
                                    std::string_view key) {
    for (const std::string& property : properties) {
        const std::string text = property.c_str();  // up to a zero byte
        if (text.size() < key.size()) {
            continue;
        }
        bool same = true;
        for (std::size_t n = 0; n < key.size() && same; ++n) {
            same = std::tolower(static_cast<unsigned char>(text[n])) ==
                   std::tolower(static_cast<unsigned char>(key[n]));
        }
        if (same) {
            return text.size() > key.size() ? text.substr(key.size() + 1) : std::string();
        }
    }
    return std::nullopt;
}

void CheckLookUp(const std::vector<std::string>& properties, const std::string& key) {
    std::vector<const char*> entries;
    for (const std::string& property : properties) {
        entries.push_back(property.c_str());
    }
    entries.push_back(nullptr);
    const DeviceRecord record{"Vexa", "VX300", 7, entries.data(), 3, nullptr, "key"};

    const std::optional<std::string> expected = Expected(properties, key);
    const char* value = GetDeviceValue(&record, key.c_str());
    Check((value != nullptr) == expected.has_value(), "a value exactly when a property matches");
    Check(value == nullptr || *expected == value, "the record's value is the text after the key");

    const DeviceCopy copy = CopyDevice(record);
    Check(copy.vendor == "Vexa" && copy.name == "VX300" && copy.value == 7 && copy.value16 == 3,
          "the copy keeps the record's fields");
    Check(copy.properties.size() == properties.size(), "the copy keeps every property");
    Check(DeviceValue(copy, key) == expected, "the copy gives the record's value");

    Check(GetDeviceValue(nullptr, key.c_str()) == nullptr, "no record, no value");
    Check(GetDeviceValue(&record, nullptr) == nullptr, "no key, no value");
}

// The device page's internal regions: always one whole record and an empty one after it.
void CheckRegions(const std::vector<std::string>& properties) {
    DeviceCopy device;
    device.properties = properties;
    ProjectElement* configuration = ProjectElement::Create("Debug");
    Check(configuration != nullptr, "an element");
    SetIromFromDevice(device, configuration);
    SetIramFromDevice(device, configuration);
    const bool hasCpu = DeviceValue(device, device_property::kCpu).has_value();
    for (const char* key : {device_property::kInternalRom, device_property::kInternalRam}) {
        const char* stored = configuration->GetAttribute(key);
        const std::string cpu = DeviceValue(device, device_property::kCpu).value_or("");
        if (cpu.find(key) == std::string::npos) {
            Check(stored == nullptr, "no region without its key in the CPU property");
            continue;
        }
        Check(hasCpu && stored != nullptr, "a region for a key in the CPU property");
        int e1 = 0, f1 = 0, e2 = 0, f2 = 0;
        std::uint32_t s1 = 0, l1 = 0, s2 = 0, l2 = 0;
        Check(ScanText(stored, "%d,%x,%x,%d#%d,%x,%x,%d", &e1, &s1, &l1, &f1, &e2, &s2, &l2, &f2) ==
                  8,
              "the region is two whole records");
        Check(e1 == 1 && f1 == 1, "the device's region is on and the startup region");
    }
    ProjectElement::Delete(configuration);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    const std::string_view keyPart = in.Until('\n');
    const std::string key(keyPart.substr(0, keyPart.find('\0')));
    std::vector<std::string> properties;
    while (!in.Empty()) {
        properties.emplace_back(in.Until('\n'));
    }
    CheckLookUp(properties, key);
    CheckRegions(properties);
    return 0;
}
