#include "config/device_values.h"

#include <cstring>

#include "config/attribute_values.h"
#include "config/text_case.h"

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

}  // namespace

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
    if (record.properties != nullptr) {
        for (const char* const* entry = record.properties; *entry != nullptr; ++entry) {
            copy.properties.emplace_back(*entry);
        }
    }
    copy.value16 = record.value16;
    return copy;
}
