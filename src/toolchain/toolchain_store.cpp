#include <string>

#include "config/attribute_values.h"
#include "interface/toolset_interface.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/tool_names.h"
#include "toolchain/toolchain_record.h"
#include "toolchain/toolchain_text.h"

namespace {

// Loads the store and releases it again when the read is done, whichever way it ends.
class StoreLibrary {
public:
    explicit StoreLibrary(const std::string& path) : handle_(platform::OpenLibrary(path)) {}
    ~StoreLibrary() {
        if (handle_ != nullptr) {
            platform::CloseLibrary(handle_);
        }
    }
    StoreLibrary(const StoreLibrary&) = delete;
    StoreLibrary& operator=(const StoreLibrary&) = delete;

    void* const* Table() const {
        if (handle_ == nullptr) {
            return nullptr;
        }
        auto getOpti =
            reinterpret_cast<GetOptiFunction>(platform::FindSymbol(handle_, kToolsetExport));
        return getOpti != nullptr ? getOpti() : nullptr;
    }

private:
    platform::LibraryHandle handle_;
};

template <typename Function>
Function Entry(void* const* table, int index) {
    return reinterpret_cast<Function>(table[index]);
}

// The folder of the host's executable with its trailing "\".
std::string ExecutableFolder() {
    return std::string(platform::FolderWithSeparatorOf(platform::ExecutablePath()));
}

}  // namespace

ToolchainRecord ReadToolchainRecord(const std::string& name, const std::string& storePath,
                                    const std::string& category) {
    StoreLibrary store(storePath);
    void* const* table = store.Table();
    if (table == nullptr) {
        return {};
    }
    const char* categories[] = {"ToolChain"};
    void* handle = Entry<ToolsetOpen>(table, kToolsetEntryOpen)(categories, 1);
    ToolsetResult* result = Entry<ToolsetGet>(table, kToolsetEntryGet)(handle, category.c_str());
    if (result == nullptr) {
        return {};
    }
    std::string text(TextOrEmpty(result->text));
    if (result->release != nullptr) {
        result->release(result);
    }

    if (std::optional<ToolchainRecord> found = FindToolchainRecord(text, name)) {
        return *found;
    }

    ToolchainRecord fallback;
    fallback.binFolders = ExecutableFolder() + kBundledToolchainFolder;
    Entry<ToolsetSet>(table, kToolsetEntrySet)(handle, "Vexagcc", "default");
    Entry<ToolsetCommit>(table, kToolsetEntryCommit)();
    return fallback;
}
