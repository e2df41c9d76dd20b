/*
 * Looks up values in a device's property texts and copies device records into storage the plug-in
 * owns. Both lookups share one matching rule; the "CPU" item reader builds on the lookup over the
 * model's copy, and the clock and core name build on the item reader. Both ways of copying a
 * record take its property texts through the same helper.
 */
#include "config/device_values.h"

#include <cstring>

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "config/text_case.h"
#include "config/text_scan.h"

namespace {

// The value of a property text for key, or null.
const char* MatchProperty(const char* property, std::string_view key) {
    std::size_t length = std::strlen(property);
    if (length < key.size()) {
        return nullptr;
    }
    if (!EqualsIgnoringCase(std::string_view(property, key.size()), key)) {
        return nullptr;
    }
    // The character after the key is its separator; a property that ends with the key has an
    // empty value.
    return length > key.size() ? property + key.size() + 1 : property + length;
}

// The record's property texts, in their order.
std::vector<std::string> PropertiesOf(const DeviceRecord& record) {
    std::vector<std::string> properties;
    if (record.properties != nullptr) {
        // The property array carries no count; a null pointer marks its end. A record without an
        // array gives an empty list.
        for (const char* const* entry = record.properties; *entry != nullptr; ++entry) {
            properties.emplace_back(*entry);
        }
    }
    return properties;
}

}  // namespace

// The result points into the record's own text, so it is valid only as long as that record. For
// key "CPU", the property "CPU=CLOCK(20)" gives "CLOCK(20)". A match with an empty value gives "",
// not null.
const char* GetDeviceValue(const DeviceRecord* device, const char* key) {
    if (device == nullptr || key == nullptr || device->properties == nullptr) {
        return nullptr;
    }
    for (const char* const* entry = device->properties; *entry != nullptr; ++entry) {
        if (const char* value = MatchProperty(*entry, key)) {
            return value;
        }
    }
    return nullptr;
}

std::optional<std::string> DeviceValue(const DeviceCopy& device, std::string_view key) {
    for (const std::string& property : device.properties) {
        if (const char* value = MatchProperty(property.c_str(), key)) {
            return std::string(value);
        }
    }
    return std::nullopt;
}

DeviceCopy CopyDevice(const DeviceRecord& record) {
    DeviceCopy copy;
    copy.vendor = TextOrEmpty(record.vendor);
    copy.name = TextOrEmpty(record.name);
    copy.value = record.value;
    copy.properties = PropertiesOf(record);
    copy.value16 = record.value16;
    return copy;
}

std::optional<std::string> DeviceCpuItem(const DeviceCopy& device, std::string_view item) {
    std::optional<std::string> cpu = DeviceValue(device, device_property::kCpu);
    if (!cpu) {
        return std::nullopt;
    }
    // Unlike the property key, the item name is matched with regard to case. In "CLOCK(20)
    // CPUTYPE(Z3)" the item "CPUTYPE" is found at 10; within the rest, "(" is at 7 and ")" at 10,
    // which leaves "Z3".
    const std::size_t at = cpu->find(item);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::string_view rest = std::string_view(*cpu).substr(at);
    const std::size_t open = rest.find('(');
    const std::size_t close = rest.find(')');
    // An item that is present but lacks a proper pair of parentheses gives empty text, which
    // callers can tell from a missing item.
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
        return std::string();
    }
    return std::string(rest.substr(open + 1, close - open - 1));
}

std::uint32_t DeviceClockHz(const DeviceCopy& device) {
    std::uint32_t hertz = 0;
    if (std::optional<std::string> clock = DeviceCpuItem(device, device_property::kClock)) {
        ScanText(*clock, "%i", &hertz);
    }
    return hertz;
}

std::string DeviceCoreName(const DeviceCopy& device) {
    return DeviceCpuItem(device, device_property::kCoreType).value_or("");
}

void HeldDeviceRecord::Take(const DeviceRecord& record) {
    // Taking the holder's own record would read texts through pointers into the very strings being
    // overwritten.
    if (&record == &record_) {
        return;  // the copy already
    }
    vendor_ = TextOrEmpty(record.vendor);
    name_ = TextOrEmpty(record.name);
    toolchainKey_ = TextOrEmpty(record.toolchainKey);
    properties_ = PropertiesOf(record);
    // The pointers are collected only after properties_ is complete, since a string's text may
    // move while its vector grows. The closing null is what ends the walk in GetDeviceValue.
    pointers_.clear();
    for (const std::string& property : properties_) {
        pointers_.push_back(property.c_str());
    }
    pointers_.push_back(nullptr);
    // The record points into this object's members, which is why the holder cannot be copied.
    // Another Take replaces the texts, so pointers read from the record earlier must not be kept
    // across it.
    record_ = DeviceRecord{vendor_.c_str(), name_.c_str(), record.value,         pointers_.data(),
                           record.value16,  nullptr,       toolchainKey_.c_str()};
    held_ = true;
}
