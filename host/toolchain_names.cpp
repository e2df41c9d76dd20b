#include "toolchain_names.h"

#include "platform/platform.h"
#include "interface/toolset_interface.h"

namespace {

// The category and key the plug-in reads its toolchain record with.
constexpr const char* kCategory = "ToolChain";
constexpr const char* kKey = "Vexagcc";

// Frees the store library when the names are read, whichever way that ends.
class StoreLibrary {
public:
    StoreLibrary(const std::string& path, std::string& why)
        : handle_(platform::OpenLibrary(path, &why)) {}
    ~StoreLibrary() {
        if (handle_ != nullptr) {
            platform::CloseLibrary(handle_);
        }
    }
    StoreLibrary(const StoreLibrary&) = delete;
    StoreLibrary& operator=(const StoreLibrary&) = delete;

    platform::LibraryHandle Handle() const { return handle_; }

private:
    platform::LibraryHandle handle_;
};

template <typename Function>
Function Entry(void* const* table, int index) {
    return reinterpret_cast<Function>(table[index]);
}

}  // namespace

std::vector<std::string> ToolchainNamesIn(std::string_view records) {
    std::vector<std::string> names;
    while (!records.empty()) {
        const std::size_t star = records.find('*');
        const std::string_view record = records.substr(0, star);
        const std::string_view name = record.substr(0, record.find('|'));
        if (!name.empty()) {
            names.emplace_back(name);
        }
        records = star == std::string_view::npos ? std::string_view() : records.substr(star + 1);
    }
    return names;
}

std::optional<std::vector<std::string>> ToolchainNames(const std::string& storePath,
                                                       std::string& error) {
    std::string why;
    StoreLibrary store(storePath, why);
    if (store.Handle() == nullptr) {
        error = "cannot load the toolchain store " + storePath + ": " + why;
        return std::nullopt;
    }
    auto getOpti =
        reinterpret_cast<GetOptiFunction>(platform::FindSymbol(store.Handle(), kToolsetExport));
    void* const* table = getOpti != nullptr ? getOpti() : nullptr;
    if (table == nullptr || table[kToolsetEntryOpen] == nullptr ||
        table[kToolsetEntryGet] == nullptr) {
        error = "the toolchain store " + storePath + " has no " + kToolsetExport + " table";
        return std::nullopt;
    }
    const char* categories[] = {kCategory};
    void* handle = Entry<ToolsetOpen>(table, kToolsetEntryOpen)(categories, 1);
    ToolsetResult* result = Entry<ToolsetGet>(table, kToolsetEntryGet)(handle, kKey);
    std::string text = result != nullptr && result->text != nullptr ? result->text : "";
    if (result != nullptr && result->release != nullptr) {
        result->release(result);
    }
    return ToolchainNamesIn(text);
}

bool CheckToolchainName(const std::string& storePath, const std::string& name, std::string& error) {
    std::optional<std::vector<std::string>> names = ToolchainNames(storePath, error);
    if (!names) {
        error = "--toolchain " + name + " cannot be checked: " + error;
        return false;
    }
    std::string known;
    for (const std::string& knownName : *names) {
        if (knownName == name) {
            return true;
        }
        known += (known.empty() ? "\"" : ", \"") + knownName + "\"";
    }
    error = "the toolchain store " + storePath + " has no toolchain \"" + name + "\" (" +
            (known.empty() ? std::string("it holds none") : "it has " + known) + ")";
    return false;
}
