#include "debug/target_driver_registry.h"

#include <climits>
#include <set>

#include "config/host_services.h"
#include "debug/driver_kinds.h"
#include "platform/platform.h"

namespace {

constexpr const char* kNoRegistryKey = "Not found key in the Registry Table!";

// Opens or creates a key; says so when neither works.
bool OpenOrCreate(const char* key) {
    if (platform::CreateRegistryKey(key)) {
        return true;
    }
    platform::ShowMessageBox(nullptr, kNoRegistryKey, kMessageCaption, platform::kMbOk);
    return false;
}

// The kinds in the order in which the list shows them.
constexpr int kListOrder[] = {kRdiDriver, kAgdiDriver, kJdiDriver};

}  // namespace

int DriverIndexOf(const std::string& valueName) {
    // INT_MAX has 10 digits, so longer names cannot fit and the sum stays well within long long.
    // Refusing "007" keeps one name per index, so std::to_string(index) gives back the exact name
    // that RemoveDriver looks for.
    if (valueName.empty() || valueName.size() > 10 ||
        (valueName[0] == '0' && valueName.size() > 1)) {
        return -1;
    }
    long long index = 0;
    for (char c : valueName) {
        if (c < '0' || c > '9') {
            return -1;
        }
        index = index * 10 + (c - '0');
    }
    return index <= INT_MAX ? static_cast<int>(index) : -1;
}

TargetDriverRegistry::TargetDriverRegistry() {
    // A failure here shows the message but does not affect available_, which depends on the second
    // key alone.
    OpenOrCreate(kDebuggerKey);
    available_ = OpenOrCreate(kTargetDllsKey);
}

std::vector<DriverEntry> TargetDriverRegistry::EnumerateDrivers() const {
    std::vector<DriverEntry> drivers;
    if (!available_) {
        return drivers;
    }
    for (int code : kListOrder) {
        const DriverKind* kind = FindDriverKind(code);
        // A kind whose key cannot be opened is skipped; the other kinds are still listed.
        if (!platform::CreateRegistryKey(kind->registryKey)) {
            continue;
        }
        for (const platform::RegistryValue& value :
             platform::ReadRegistryValues(kind->registryKey)) {
            const int index = DriverIndexOf(value.name);
            if (value.type != platform::RegistryType::String || index < 0 ||
                value.text.size() > kMaxDriverPath) {
                continue;
            }
            drivers.push_back(DriverEntry{value.text, code, index});
        }
    }
    return drivers;
}

int TargetDriverRegistry::AddDriver(const std::string& path, int kind) {
    const DriverKind* driverKind = FindDriverKind(kind);
    if (!available_ || driverKind == nullptr || path.empty() || path.size() > kMaxDriverPath) {
        return -1;
    }
    // The free index is found and taken in one hold, so that no other process takes it between.
    platform::RegistryChange hold;
    if (!hold.Held()) {
        return -1;
    }
    // A value of any type holds its name, so every index in a name is taken.
    std::set<int> used;
    for (const platform::RegistryValue& value :
         platform::ReadRegistryValues(driverKind->registryKey)) {
        used.insert(DriverIndexOf(value.name));
    }
    int index = 0;
    while (used.count(index) != 0) {
        ++index;
    }
    return platform::WriteRegistryString(driverKind->registryKey, std::to_string(index), path)
               ? index
               : -1;
}

bool TargetDriverRegistry::RemoveDriver(const DriverEntry& entry) {
    const DriverKind* kind = FindDriverKind(entry.kind);
    if (!available_ || kind == nullptr || entry.index < 0) {
        return false;
    }
    const std::string name = std::to_string(entry.index);
    platform::RegistryChange hold;  // the value that is deleted is the one that was compared
    if (!hold.Held()) {
        return false;
    }
    for (const platform::RegistryValue& value : platform::ReadRegistryValues(kind->registryKey)) {
        if (value.name == name && value.type == platform::RegistryType::String &&
            value.text == entry.path) {
            return platform::DeleteRegistryValue(kind->registryKey, name);
        }
    }
    return false;
}
