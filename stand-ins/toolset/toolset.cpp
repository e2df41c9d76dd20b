// A toolchain store of our own in place of the host's: GetOPTI hands out a table whose entries
// open the store, read the records of a category, set a value and commit it.
//
// The records live in Toolset.txt beside the library, in the store's text form: records
// separated by "*", fields by "|" (line ends are ignored). Values set through the table are kept
// in Toolset.settings beside it, one "key=value" a line, when they are committed.
#include <map>
#include <string>

#include "interface/toolset_interface.h"
#include "platform/library_export.h"
#include "platform/platform.h"

extern "C" void* const* GetOPTI();

namespace {

std::string StoreFolder() {
    std::string path = platform::ModulePath(reinterpret_cast<const void*>(&GetOPTI));
    return path.substr(0, path.rfind('\\'));
}

std::string RecordText() {
    std::string text;
    platform::ReadWholeFile(StoreFolder() + "\\Toolset.txt", text);
    std::string records;
    for (char c : text) {
        if (c != '\r' && c != '\n') {
            records += c;
        }
    }
    return records;
}

struct Store {
    std::map<std::string, std::string> pending;
    int handle = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

struct OwnedResult : ToolsetResult {
    std::string value;
};

void Release(ToolsetResult* result) {
    delete static_cast<OwnedResult*>(result);
}

void* Open(const char* const* categories, int count) {
    (void)categories;
    (void)count;
    return &TheStore().handle;
}

ToolsetResult* Get(void* handle, const char* key) {
    if (handle == nullptr || key == nullptr) {
        return nullptr;
    }
    auto* result = new OwnedResult;
    result->value = RecordText();
    result->text = result->value.c_str();
    result->size = static_cast<std::uint32_t>(result->value.size());
    result->release = Release;
    return result;
}

void Set(void* handle, const char* key, const char* value) {
    if (handle != nullptr && key != nullptr) {
        TheStore().pending[key] = value != nullptr ? value : "";
    }
}

void Commit() {
    Store& store = TheStore();
    if (store.pending.empty()) {
        return;
    }
    std::string path = StoreFolder() + "\\Toolset.settings";
    std::string text;
    platform::ReadWholeFile(path, text);
    std::map<std::string, std::string> settings;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            settings[line.substr(0, equals)] = line.substr(equals + 1);
        }
    }
    for (auto& [key, value] : store.pending) {
        settings[key] = value;
    }
    store.pending.clear();
    std::string written;
    for (const auto& [key, value] : settings) {
        written += key + "=" + value + "\n";
    }
    platform::ReplaceFileAtomically(path, written);
}

void* Unused() {
    return nullptr;
}

void* const kTable[kToolsetEntryCount] = {
    reinterpret_cast<void*>(&Open),   reinterpret_cast<void*>(&Unused),
    reinterpret_cast<void*>(&Unused), reinterpret_cast<void*>(&Unused),
    reinterpret_cast<void*>(&Get),    reinterpret_cast<void*>(&Unused),
    reinterpret_cast<void*>(&Unused), reinterpret_cast<void*>(&Unused),
    reinterpret_cast<void*>(&Commit), reinterpret_cast<void*>(&Unused),
    reinterpret_cast<void*>(&Set),
};

}  // namespace

extern "C" VEXA_EXPORT void* const* GetOPTI() {
    return kTable;
}
