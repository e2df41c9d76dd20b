// The two enumerations the host runs: the recorded prerequisites of a source, and the include
// folders of the active configuration. Each keeps one process-wide cursor; a restart sets it up,
// each continuation moves it on. Neither writes more than size bytes.
#include <cstring>
#include <iterator>
#include <string>

#include "config/build_config.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

// Copies text with its terminating zero when it fits; otherwise leaves an empty text.
void CopyBounded(const std::string& text, char* buffer, int size) {
    if (text.size() < static_cast<std::size_t>(size)) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    } else {
        buffer[0] = '\0';
    }
}

// Appends the existing folders of one stored list ("a|b|..."; a value without "|" is one folder).
void AddExistingFolders(const std::string& list, const std::string& projectFolder,
                        std::vector<std::string>& folders) {
    std::size_t start = 0;
    bool single = list.find('|') == std::string::npos;
    while (start < list.size()) {
        std::size_t end = single ? list.size() : list.find('|', start);
        if (end == std::string::npos) {
            break;  // text after the last "|" is not an entry
        }
        std::string entry = list.substr(start, end - start);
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

std::string AttributeText(const ProjectElement* element, const char* name) {
    const char* value = element->GetAttribute(name);
    return value != nullptr ? value : "";
}

void CollectIncludeFolders(const BuildConfig& config, std::vector<std::string>& folders) {
    const ProjectElement* configuration = config.GetCurrentConfiguration();
    if (configuration == nullptr) {
        return;
    }
    const ProjectElement* c = configuration->FindChild("VEXA_CParam");
    const ProjectElement* assembler = configuration->FindChild("VEXA_AsmParam");
    if (c == nullptr || assembler == nullptr) {
        return;
    }
    std::string projectFolder = config.GetProjectFolder();
    AddExistingFolders(AttributeText(c, "Inc"), projectFolder, folders);
    AddExistingFolders(AttributeText(assembler, "Inc"), projectFolder, folders);
    const char* toolchainName = g_hostInfo.toolchainName;
    AddExistingFolders(config.GetSystemIncludeFolders(toolchainName ? toolchainName : ""),
                       projectFolder, folders);
}

}  // namespace

int NextDependency(const char* sourcePath, char* buffer, int size, int restart) {
    if (sourcePath == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    const HeaderMap& headers = TheApp().headerMap;
    auto entry = headers.find(sourcePath);
    if (entry == headers.end()) {
        return 0;
    }
    DependencyCursor& cursor = g_dependencyCursor;
    if (restart != 0) {
        cursor = {sourcePath, 0, true};
    } else if (!cursor.active || cursor.source != sourcePath) {
        return 0;  // a continuation belongs to the file of the last restart
    } else {
        ++cursor.index;
    }
    // The index is checked against the set as it is now: a compile may have replaced it.
    if (cursor.index >= entry->second.size()) {
        cursor.index = entry->second.size();
        return 0;
    }
    const std::string& path = *std::next(entry->second.begin(), cursor.index);
    if (!platform::PathExists(path)) {
        return 0;
    }
    CopyBounded(path, buffer, size);
    return 1;
}

int NextIncludeFolder(char* buffer, int size, int restart) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    IncludeFolderCursor& cursor = g_includeFolderCursor;
    if (restart != 0) {
        cursor.folders.clear();
        cursor.index = 0;
        CollectIncludeFolders(TheApp().config, cursor.folders);
    }
    if (cursor.index >= cursor.folders.size()) {
        buffer[0] = '\0';
        return 0;
    }
    CopyBounded(cursor.folders[cursor.index++], buffer, size);
    return 1;
}
