// The per-user registry on Linux: a text file, read for every question and rewritten atomically
// for every change, so that a change is either all there or not at all.
//
// The file is $LODESTAR_REGISTRY, else $HOME/.config/lodestar/registry. Every change reads,
// edits and writes the file while it holds the lock file beside it (the registry file's name and
// ".lock"), as lodestar holds a project's lock, so that processes that change the registry at the
// same moment lose none of their changes.
#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <mutex>

#include "platform/platform.h"
#include "platform/posix/posix.h"
#include "platform/posix/registry_file.h"

namespace platform {

namespace {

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

// The hold of this process: taken again by the same thread, it is the same hold.
struct ProcessHold {
    std::recursive_mutex mutex;
    int depth = 0;
    posix::UniqueFd lock;  // the lock file, locked
};

ProcessHold& Hold() {
    static ProcessHold hold;
    return hold;
}

// Locks the lock file of the registry file, waiting while another process holds it (a hold lasts
// one read-change-write). flock belongs to the open file, so it also keeps out other holds of this
// process, and the system frees it when the process ends in any way.
posix::UniqueFd TakeLock() {
    const std::string file = RegistryFile();
    if (file.empty() || !MakeFoldersAbove(file)) {
        return {};
    }
    const auto native = posix::NativeOf(file + ".lock");
    if (!native) {
        return {};
    }
    // A lock file that is open for reading only is enough for flock.
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    posix::UniqueFd lock(::open(native->c_str(), O_RDWR | kFlags, 0666));
    if (!lock.Valid() && errno == EACCES) {
        lock.Reset(::open(native->c_str(), O_RDONLY | kFlags, 0666));
    }
    while (lock.Valid() && ::flock(lock.Get(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            lock.Reset();
        }
    }
    return lock;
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
// something, all in one hold. False when there is no file to write, the registry cannot be held
// for a change, or the file cannot be written. A change that changes nothing needs no hold.
template <typename Change>
bool Update(Change change) {
    RegistryChange hold;
    const std::string file = RegistryFile();
    if (file.empty()) {
        return false;
    }
    std::vector<posix::RegistryKey> keys = Load(file);
    bool changed = false;
    if (!change(keys, changed)) {
        return false;
    }
    return !changed || (hold.Held() && Save(file, keys));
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

RegistryChange::RegistryChange() {
    ProcessHold& hold = Hold();
    hold.mutex.lock();
    if (hold.depth++ == 0) {
        hold.lock = TakeLock();
    }
    held_ = hold.lock.Valid();
}

RegistryChange::~RegistryChange() {
    ProcessHold& hold = Hold();
    if (--hold.depth == 0) {
        hold.lock.Reset();  // closing the only descriptor of the open file frees the lock
    }
    hold.mutex.unlock();
}

bool CreateRegistryKey(const std::string& key) {
    return Update([&](std::vector<posix::RegistryKey>& keys, bool& changed) {
        Created(keys, key, changed);
        return true;
    });
}

std::vector<RegistryValue> ReadRegistryValues(const std::string& key) {
    // The file is replaced whole, so a read needs no hold.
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
