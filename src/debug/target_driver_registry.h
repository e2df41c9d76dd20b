// The hardware debug drivers registered on the machine, per user: one registry key per kind, each
// holding string values named by a decimal index, whose data is the driver library's full path.
#pragma once

#include <string>
#include <vector>

// One registered driver.
struct DriverEntry {
    std::string path;
    int kind = -1;   // the kind's code
    int index = -1;  // the number in the value's name

    friend bool operator==(const DriverEntry&, const DriverEntry&) = default;
};

// The longest driver path that the debugger's fields hold.
inline constexpr std::size_t kMaxDriverPath = 259;

class TargetDriverRegistry {
public:
    // Opens the debugger's keys, creating those that are missing. When they can be neither
    // opened nor created, says so in a message box; the registry then lists and takes nothing.
    TargetDriverRegistry();

    bool Available() const { return available_; }

    // The registered drivers: the RDI key's, then the AGDI key's, then the JDI key's, each in the
    // registry's order. Creates a kind's key that is missing. Values that are no strings, whose
    // name is no decimal index, or whose path is too long for the debugger are left out.
    std::vector<DriverEntry> EnumerateDrivers() const;

    // Registers path under the smallest index that its kind's key does not use yet. The index,
    // or -1 when the kind is unknown, the path is empty or too long, or nothing could be written.
    int AddDriver(const std::string& path, int kind);

    // Deletes the entry's value, provided it still holds exactly the entry's path. True when a
    // value was deleted.
    bool RemoveDriver(const DriverEntry& entry);

private:
    bool available_ = false;
};

// The index that a value's name gives: a decimal number without sign or leading zeros that fits
// an int; -1 for any other name.
int DriverIndexOf(const std::string& valueName);
