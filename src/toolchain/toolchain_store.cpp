#include <string>

#include "config/attribute_values.h"
#include "interface/toolset_interface.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/tool_names.h"
#include "toolchain/toolchain_record.h"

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

ToolchainRecord RecordOf(const std::string& text) {
    std::vector<std::string> fields = SplitText(text, "|");
    fields.resize(std::max<std::size_t>(fields.size(), 6));
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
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

    std::vector<std::string> records = SplitText(text, "*");
    for (const std::string& record : records) {
        ToolchainRecord parsed = RecordOf(record);
        if (parsed.name == name) {
            return parsed;
        }
    }
    if (!records.empty()) {
        return RecordOf(records.front());
    }

    ToolchainRecord fallback;
    fallback.binFolders = ExecutableFolder() + kBundledToolchainFolder;
    Entry<ToolsetSet>(table, kToolsetEntrySet)(handle, "Vexagcc", "default");
    Entry<ToolsetCommit>(table, kToolsetEntryCommit)();
    return fallback;
}
