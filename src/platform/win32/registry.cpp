// The per-user registry, HKEY_CURRENT_USER.
#include <cstring>

#include "platform/platform.h"
#include "platform/win32/win32.h"

namespace platform {

namespace {

// Owns an open key.
class Key {
public:
    Key() = default;
    // Not copyable, since two owners would close the same handle twice.
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    // For a call that fills in the handle. Use it on an empty Key only: a handle already held
    // would be overwritten and never closed.
    HKEY* Out() { return &key_; }
    HKEY Get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

// Opens the key if it exists, otherwise makes it along with missing parents; OpenKey fails in that
// case.
bool CreateKey(const std::string& path, REGSAM access, Key& key) {
    return !win32::HasZero(path) &&
           RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           access, nullptr, key.Out(), nullptr) == ERROR_SUCCESS;
}

bool OpenKey(const std::string& path, REGSAM access, Key& key) {
    return !win32::HasZero(path) &&
           RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, access, key.Out()) == ERROR_SUCCESS;
}

// Goes through CreateKey, so writing a value also makes a missing key.
bool SetValue(const std::string& path, const std::string& name, DWORD type, const void* data,
              DWORD size) {
    Key key;
    return !win32::HasZero(name) && CreateKey(path, KEY_SET_VALUE, key) &&
           RegSetValueExA(key.Get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) ==
               ERROR_SUCCESS;
}

// The value's meaning from its stored type and bytes.
RegistryValue ValueOf(std::string name, DWORD type, const std::vector<BYTE>& data, DWORD size) {
    // Other stored types, and a REG_DWORD that is not four bytes long, return with the name alone
    // filled in.
    RegistryValue value;
    value.name = std::move(name);
    if (type == REG_SZ) {
        value.type = RegistryType::String;
        // The stored bytes may or may not end in a zero; the text ends at the first one.
        std::string text(reinterpret_cast<const char*>(data.data()), size);
        value.text = text.substr(0, text.find('\0'));
    } else if (type == REG_DWORD && size == sizeof(DWORD)) {
        value.type = RegistryType::Number;
        DWORD number = 0;
        std::memcpy(&number, data.data(), sizeof number);
        value.number = number;
    }
    return value;
}

// The mutex that RegistryChange holds, one for every process of the user's session.
constexpr char kRegistryMutex[] = "Local\\VexaGccSetting.RegistryChange";

}  // namespace

// Each call of the registry is whole on its own; the mutex keeps a change of several calls whole
// against every other RegistryChange. A thread that owns a mutex may wait for it again.
RegistryChange::RegistryChange() {
    HANDLE mutex = CreateMutexA(nullptr, FALSE, kRegistryMutex);
    if (mutex == nullptr) {
        return;
    }
    const DWORD waited = WaitForSingleObject(mutex, 60000);
    // An abandoned mutex is owned now: its holder ended without letting go.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    held_ = true;
}

RegistryChange::~RegistryChange() {
    if (held_) {
        HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    }
}

bool CreateRegistryKey(const std::string& key) {
    Key created;
    return CreateKey(key, KEY_READ, created);
}

std::vector<RegistryValue> ReadRegistryValues(const std::string& path) {
    std::vector<RegistryValue> values;
    Key key;
    if (!OpenKey(path, KEY_QUERY_VALUE, key)) {
        return values;
    }
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyA(key.Get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         &longestName, &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return values;
    }
    // The measured name length leaves out the closing zero, hence one more. For data the extra
    // byte keeps the buffer from being empty.
    std::vector<char> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    int regrown = 0;
    for (DWORD index = 0;;) {
        // Both sizes go in as room and come back as length used, so they are set anew on each
        // round.
        DWORD nameSize = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LSTATUS status = RegEnumValueA(key.Get(), index, name.data(), &nameSize, nullptr,
                                             &type, data.data(), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) {
            break;
        }
        // At most eight retries in a row for one index; after that the check below ends the loop
        // with the values read so far.
        if (status == ERROR_MORE_DATA && regrown++ < 8) {
            // A value grew since the key was measured: try the same index with more room.
            name.resize(name.size() * 2 + 256);
            // dataSize now holds the size needed: with a buffer of 5 bytes and a value of 100, the
            // new size is max(10, 101) = 101.
            data.resize(std::max<std::size_t>(data.size() * 2, dataSize + 1));
            continue;
        }
        if (status != ERROR_SUCCESS) {
            break;
        }
        values.push_back(ValueOf(std::string(name.data(), nameSize), type, data, dataSize));
        // Moves on only after a success, so a retry neither skips nor repeats a value.
        ++index;
        regrown = 0;
    }
    return values;
}

bool WriteRegistryString(const std::string& key, const std::string& name, const std::string& text) {
    // The closing zero is stored too, so size + 1 must fit a DWORD; 0xFFFFFFFF would wrap to 0.
    // "abc" is stored as 4 bytes.
    if (win32::HasZero(text) || text.size() >= 0xFFFFFFFFu) {
        return false;
    }
    return SetValue(key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

bool WriteRegistryNumber(const std::string& key, const std::string& name, std::uint32_t number) {
    const DWORD value = number;
    return SetValue(key, name, REG_DWORD, &value, sizeof value);
}

// Opens without creating, so a missing key is not made just to delete from it. A missing key or
// value gives false.
bool DeleteRegistryValue(const std::string& key, const std::string& name) {
    Key opened;
    return !win32::HasZero(name) && OpenKey(key, KEY_SET_VALUE, opened) &&
           RegDeleteValueA(opened.Get(), name.c_str()) == ERROR_SUCCESS;
}

}  // namespace platform
