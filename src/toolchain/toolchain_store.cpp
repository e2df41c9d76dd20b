/*
 * Loads the host's toolchain store library, asks it for a category and turns the answer into plain
 * text or a toolchain record. StoreLibrary keeps the library loaded while its function table is in
 * use, and RecordText makes the open and get calls through that table for both readers.
 * ReadToolchainStoreText reports why it failed, while ReadToolchainRecord picks a record and, when
 * the answer holds none, writes a default entry back to the store.
 */
#include <optional>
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
    // A failed load leaves handle_ null, which the destructor, Loaded and Table test for.
    explicit StoreLibrary(const std::string& path, std::string* why = nullptr)
        : handle_(platform::OpenLibrary(path, why)) {}
    ~StoreLibrary() {
        if (handle_ != nullptr) {
            platform::CloseLibrary(handle_);
        }
    }
    // One object owns the handle; a copy would close the library a second time.
    StoreLibrary(const StoreLibrary&) = delete;
    StoreLibrary& operator=(const StoreLibrary&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // The store's table; null when the library has none or lacks the entries that read it.
    void* const* Table() const {
        if (handle_ == nullptr) {
            return nullptr;
        }
        // The table is reached by calling the exported function. It must not be used after this
        // object is gone, since the library is then released.
        auto getOpti =
            reinterpret_cast<GetOptiFunction>(platform::FindSymbol(handle_, kToolsetExport));
        void* const* table = getOpti != nullptr ? getOpti() : nullptr;
        if (table == nullptr || table[kToolsetEntryOpen] == nullptr ||
            table[kToolsetEntryGet] == nullptr) {
            return nullptr;
        }
        return table;
    }

private:
    platform::LibraryHandle handle_;
};

template <typename Function>
Function Entry(void* const* table, int index) {
    // The table holds untyped pointers, so Function has to match the signature of the entry at
    // index.
    return reinterpret_cast<Function>(table[index]);
}

// The folder of the host's executable with its trailing "\".
std::string ExecutableFolder() {
    return std::string(platform::FolderWithSeparatorOf(platform::ExecutablePath()));
}

// The records the store gives for category, in the plug-in's category; none when it gives no
// answer. handle receives the store's open handle, for what follows.
std::optional<std::string> RecordText(void* const* table, void*& handle,
                                      const std::string& category) {
    const char* categories[] = {"ToolChain"};
    handle = Entry<ToolsetOpen>(table, kToolsetEntryOpen)(categories, 1);
    ToolsetResult* result = Entry<ToolsetGet>(table, kToolsetEntryGet)(handle, category.c_str());
    if (result == nullptr) {
        return std::nullopt;
    }
    // The text is copied before the result is released, because the result must not be read
    // afterwards.
    std::string text(TextOrEmpty(result->text));
    if (result->release != nullptr) {
        result->release(result);
    }
    return text;
}

}  // namespace

std::optional<std::string> ReadToolchainStoreText(const std::string& storePath,
                                                  const std::string& category, std::string& error) {
    std::string why;
    StoreLibrary store(storePath, &why);
    if (!store.Loaded()) {
        error = "cannot load the toolchain store " + storePath + ": " + why;
        return std::nullopt;
    }
    void* const* table = store.Table();
    if (table == nullptr) {
        error = "the toolchain store " + storePath + " has no " + kToolsetExport + " table";
        return std::nullopt;
    }
    void* handle = nullptr;
    // A missing answer becomes "" here, so an empty optional from this function means a load or
    // table failure.
    return RecordText(table, handle, category).value_or("");
}

ToolchainRecord ReadToolchainRecord(const std::string& name, const std::string& storePath,
                                    const std::string& category) {
    StoreLibrary store(storePath);
    void* const* table = store.Table();
    if (table == nullptr) {
        return {};
    }
    void* handle = nullptr;
    const std::optional<std::string> text = RecordText(table, handle, category);
    // No answer gives an empty record and leaves the store unwritten; an answer without records
    // goes on to the fallback below.
    if (!text) {
        return {};
    }

    if (std::optional<ToolchainRecord> found = FindToolchainRecord(*text, name)) {
        return *found;
    }

    ToolchainRecord fallback;
    fallback.binFolders = ExecutableFolder() + kBundledToolchainFolder;
    // The entry is set through the handle that RecordText opened, so this has to follow that call,
    // and the commit has to follow the set.
    Entry<ToolsetSet>(table, kToolsetEntrySet)(handle, kToolchainStoreKey, "default");
    Entry<ToolsetCommit>(table, kToolsetEntryCommit)();
    return fallback;
}
