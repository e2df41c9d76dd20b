// deps and include-folders: the plug-in's enumerations (slots 20 and 21), one entry a line.
#include <vector>

#include "commands.h"
#include "console.h"
#include "platform/platform.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

constexpr int kEntrySize = 4096;

// Calls next with restart 1, then 0, printing each delivered entry, until it delivers none.
template <typename Next>
void PrintEntries(Next&& next) {
    std::vector<char> buffer(kEntrySize + 1, '\0');
    int restart = 1;
    while (next(buffer.data(), kEntrySize, restart) != 0) {
        buffer[kEntrySize] = '\0';
        if (buffer[0] != '\0') {
            PrintLine(buffer.data());
        }
        restart = 0;
    }
}

}  // namespace

int ListDependencies(CommandContext& context) {
    const ProjectElement* file = FindFile(*context.root, context.arguments[0]);
    if (file == nullptr) {
        return ReportError("the project has no file \"" + context.arguments[0] + "\"");
    }
    if (context.plugin->NextDependency == nullptr) {
        return ReportError("the plug-in has no dependency list");
    }
    // The plug-in keys a source by the full path of what the project stores for it, however the
    // file was named here.
    std::string source = platform::FullPath(
        AbsoluteFilePath(context.projectFolder, AttributeText(file, kRelativePathAttribute)));
    PrintEntries([&](char* buffer, int size, int restart) {
        return context.plugin->NextDependency(source.c_str(), buffer, size, restart);
    });
    return 0;
}

int ListIncludeFolders(CommandContext& context) {
    if (context.plugin->NextIncludeFolder == nullptr) {
        return ReportError("the plug-in has no include folder list");
    }
    PrintEntries([&](char* buffer, int size, int restart) {
        return context.plugin->NextIncludeFolder(buffer, size, restart);
    });
    return 0;
}
