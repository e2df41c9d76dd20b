// The per-user registry on Linux: a text file, read for every question and rewritten atomically
// for every change, so that a change is either all there or not at all.
//
// The file is $LODESTAR_REGISTRY, else $HOME/.config/lodestar/registry. Changes within this
// process are serialised; two processes that change the file at the same moment may lose one of
// the two changes, never the file.
#include <mutex>

#include "platform/platform.h"
#include "platform/posix/registry_file.h"

namespace platform {

namespace {

std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

// The registry file in host form; empty when there is no home folder to hold it.
std::string RegistryFile() {
    if (const auto named = GetEnv("LODESTAR_REGISTRY"); named && !named->empty()) {
        return HostPath(*named);
    }
    const auto home = GetEnv("HOME");
    if (!home || home->empty()) {
        return {};
    }
    return HostPath(*home) + "\\.config\\lodestar\\registry";
}

std::vector<posix::RegistryKey> Load(const std::string& file) {
    std::string text;
    if (file.empty() || !ReadWholeFile(file, text)) {
        return {};
    }
    return posix::ParseRegistry(text);
}

// Creates the folders above the file that are missing.
bool MakeFoldersAbove(const std::string& file) {
    std::size_t at = file.find('\\', 1);
    while (at != std::string::npos) {
        const std::string folder = file.substr(0, at);
        if (!IsFolder(folder) && !MakeFolder(folder)) {
            return false;
        }
        at = file.find('\\', at + 1);
    }
    return true;
}

bool Save(const std::string& file, const std::vector<posix::RegistryKey>& keys) {
    return !file.empty() && MakeFoldersAbove(file) &&
           ReplaceFileAtomically(file, posix::PrintRegistry(keys));
}

posix::RegistryKey* Find(std::vector<posix::RegistryKey>& keys, const std::string& name) {
    for (posix::RegistryKey& key : keys) {
        if (posix::SameRegistryName(key.name, name)) {
            return &key;
        }
    }
    return nullptr;
}

// Reads the file, lets change edit its keys and writes it back when change says it changed
// something. False when there is no file to write or it cannot be written.
template <typename Change>
bool Update(Change change) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    const std::string file = RegistryFile();
    if (file.empty()) {
        return false;
    }
    std::vector<posix::RegistryKey> keys = Load(file);
    bool changed = false;
    if (!change(keys, changed)) {
        return false;
    }
    return !changed || Save(file, keys);
}

posix::RegistryKey& Created(std::vector<posix::RegistryKey>& keys, const std::string& name,
                            bool& changed) {
    if (posix::RegistryKey* key = Find(keys, name)) {
        return *key;
    }
    changed = true;
    keys.push_back(posix::RegistryKey{name, {}});
    return keys.back();
}

bool Write(const std::string& key, RegistryValue value) {
    return Update([&](std::vector<posix::RegistryKey>& keys, bool& changed) {
        std::vector<RegistryValue>& values = Created(keys, key, changed).values;
        changed = true;
        for (RegistryValue& existing : values) {
            if (posix::SameRegistryName(existing.name, value.name)) {
                // The value keeps its place and the spelling of its name.
                value.name = existing.name;
                existing = std::move(value);
                return true;
            }
        }
        values.push_back(std::move(value));
        return true;
    });
}

}  // namespace

bool CreateRegistryKey(const std::string& key) {
    return Update([&](std::vector<posix::RegistryKey>& keys, bool& changed) {
        Created(keys, key, changed);
        return true;
    });
}

std::vector<RegistryValue> ReadRegistryValues(const std::string& key) {
    std::lock_guard<std::mutex> guard(RegistryLock());
    std::vector<posix::RegistryKey> keys = Load(RegistryFile());
    posix::RegistryKey* found = Find(keys, key);
    return found ? std::move(found->values) : std::vector<RegistryValue>();
}

bool WriteRegistryString(const std::string& key, const std::string& name, const std::string& text) {
    RegistryValue value;
    value.name = name;
    value.type = RegistryType::String;
    value.text = text;
    return Write(key, std::move(value));
}

bool WriteRegistryNumber(const std::string& key, const std::string& name, std::uint32_t number) {
    RegistryValue value;
    value.name = name;
    value.type = RegistryType::Number;
    value.number = number;
    return Write(key, std::move(value));
}

bool DeleteRegistryValue(const std::string& key, const std::string& name) {
    return Update([&](std::vector<posix::RegistryKey>& keys, bool& changed) {
        posix::RegistryKey* found = Find(keys, key);
        if (found == nullptr) {
            return false;
        }
        std::vector<RegistryValue>& values = found->values;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (posix::SameRegistryName(it->name, name)) {
                values.erase(it);
                changed = true;
                return true;
            }
        }
        return false;
    });
}

}  // namespace platform
