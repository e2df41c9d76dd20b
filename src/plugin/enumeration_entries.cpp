// The two enumerations the host runs: the recorded prerequisites of a source, and the include
// folders of the active configuration. Each keeps one process-wide cursor; a restart sets it up,
// each continuation moves it on. Neither writes more than size bytes.
#include <cstring>
#include <iterator>
#include <string>

#include "config/attribute_values.h"
#include "plugin/application.h"
#include "plugin/entries.h"
#include "toolchain/include_folders.h"

namespace {

// Copies text with its terminating zero when it fits; otherwise leaves an empty text.
void CopyBounded(const std::string& text, char* buffer, int size) {
    if (text.size() < static_cast<std::size_t>(size)) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    } else {
        buffer[0] = '\0';
    }
}

}  // namespace

int NextDependency(const char* sourcePath, char* buffer, int size, int restart) {
    if (sourcePath == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    CVexaGccSettingApp& app = TheApp();
    const HeaderMap& headers = app.build.headers;
    auto entry = headers.find(sourcePath);
    if (entry == headers.end()) {
        return 0;
    }
    DependencyCursor& cursor = app.dependencyCursor;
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
    // Every recorded path is given, also one that no longer exists: the host keeps what it is
    // given, and a missing prerequisite makes the source out of date at the next build, whose
    // compile records the prerequisites anew. Ending the list there would lose the rest.
    CopyBounded(*std::next(entry->second.begin(), cursor.index), buffer, size);
    return 1;
}

int NextIncludeFolder(char* buffer, int size, int restart) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    CVexaGccSettingApp& app = TheApp();
    IncludeFolderCursor& cursor = app.includeFolderCursor;
    if (restart != 0) {
        cursor.folders = ExistingIncludeFolders(
            app.config, std::string(TextOrEmpty(app.hostInfo.toolchainName)));
        cursor.index = 0;
    }
    if (cursor.index >= cursor.folders.size()) {
        buffer[0] = '\0';
        return 0;
    }
    CopyBounded(cursor.folders[cursor.index++], buffer, size);
    return 1;
}
