#include "toolchain/include_folders.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "platform/character_scan.h"
#include "platform/platform.h"
#include "toolchain/toolchain_setup.h"

namespace {

// Appends the existing folders of one stored list ("a|b|..."; a value without "|" is one folder).
void AddExistingFolders(std::string_view list, const std::string& projectFolder,
                        std::vector<std::string>& folders) {
    std::size_t start = 0;
    bool single = !platform::HoldsCharacter(list, "|");
    while (start < list.size()) {
        std::size_t end = single ? list.size() : platform::FindCharacter(list, "|", start);
        if (end == std::string_view::npos) {
            break;  // text after the last "|" is not an entry
        }
        std::string entry(list.substr(start, end - start));
        start = end + 1;
        if (entry.empty()) {
            continue;
        }
        if (entry[0] == '.') {
            entry = projectFolder + "\\" + entry;
        }
        if (platform::PathExists(entry)) {
            std::string full = platform::FullPath(entry);
            if (!full.empty()) {
                folders.push_back(std::move(full));
            }
        }
    }
}

}  // namespace

std::vector<std::string> ExistingIncludeFolders(const BuildConfig& model,
                                                const std::string& toolchainName) {
    std::vector<std::string> folders;
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return folders;
    }
    const ProjectElement* c = configuration->FindChild(element::kC);
    const ProjectElement* assembler = configuration->FindChild(element::kAssembler);
    // Both sections are required: if either is missing, the result is empty, without even the
    // toolchain's folders.
    if (c == nullptr || assembler == nullptr) {
        return folders;
    }
    std::string projectFolder = model.GetProjectFolder();
    AddExistingFolders(AttributeText(c, key::kIncludes), projectFolder, folders);
    AddExistingFolders(AttributeText(assembler, key::kIncludes), projectFolder, folders);
    AddExistingFolders(GetSystemIncludeFolders(model, toolchainName), projectFolder, folders);
    return folders;
}
