#include "builder/needs_compile.h"

#include <utility>

#include "builder/build_paths.h"
#include "builder/command_hash.h"
#include "builder/compile_command.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "platform/platform.h"

namespace {

// What the command log keeps for an object: the hash of the command line that made it, joined
// with the prerequisites recorded for its source once it was made. The object counts as made by
// the command only while the same prerequisites are recorded: when they were lost or an earlier
// record stands in their place (a host that could not save them, a damaged or older log), the
// object is out of date and its compile records them again. No record and an empty one are the
// same: neither has anything to compare.
std::uint64_t RecordedHash(BuildContext& context, CompileCommand&& command,
                           std::optional<const HeaderSet*> recorded) {
    // The command is the caller's to give up: its line takes the prerequisites.
    std::string text = std::move(command.commandLine);
    const HeaderSet* prerequisites =
        recorded ? *recorded : RecordedPrerequisites(context, command.source);
    if (prerequisites != nullptr) {
        for (const std::string& prerequisite : *prerequisites) {
            text += '\0';
            text += prerequisite;
        }
    }
    return CommandHash(text);
}

}  // namespace

const HeaderSet* RecordedPrerequisites(const BuildContext& context, std::string_view relative) {
    const HeaderMap& headers = context.state.headers;
    auto entry = headers.find(AbsoluteProjectPath(context.model.projectFile, relative));
    return entry != headers.end() ? &entry->second : nullptr;
}

CheckFolders CheckFoldersOf(const BuildPaths& paths) {
    return {paths.projectFolder, paths.objectFolder};
}

int NeedsCompile(BuildContext& context, const ProjectElement* file) {
    return file == nullptr ? 1 : NeedsCompile(context, file, CheckFoldersOf(PathsOf(context)));
}

int NeedsCompile(BuildContext& context, const ProjectElement* file, const CheckFolders& folders,
                 std::optional<const HeaderSet*> recorded) {
    if (file == nullptr) {
        return 1;
    }
    platform::FileSystem& disk = context.disk;
    disk.SetCurrentFolder(folders.project);
    const char* relative = file->GetAttribute(key::kRelativePath);
    std::optional<platform::FileTime> source =
        relative != nullptr ? disk.LastWriteTime(relative) : std::nullopt;
    if (!source) {
        return 1;
    }
    const char* objectName = file->GetAttribute(key::kObject);
    if (objectName == nullptr || *objectName == '\0') {
        return 1;  // without a name there is no object to compare; the folder is none
    }
    std::optional<platform::FileTime> object = disk.LastWriteTime(folders.objects + objectName);
    if (!object || *object < *source) {
        return 1;
    }
    const HeaderSet* prerequisites =
        recorded ? *recorded : RecordedPrerequisites(context, relative);
    if (prerequisites == nullptr) {
        return 0;
    }
    // A prerequisite that is gone makes the source out of date, as its compile may now fail; the
    // compile records the prerequisites anew.
    // Each is the shared copy of its path, which lasts as long as the plug-in.
    for (const std::string& prerequisite : *prerequisites) {
        std::optional<platform::FileTime> time = disk.LastWriteTimeOfLasting(prerequisite);
        if (!time || *object < *time) {
            return 1;
        }
    }
    return 0;
}

int CompileCommandChanged(BuildContext& context, const char* sectionName,
                          const ProjectElement* file, const CheckFolders& folders,
                          SharedCompileOptions* shared, std::optional<const HeaderSet*> recorded) {
    const char* objectName = file != nullptr ? file->GetAttribute(key::kObject) : nullptr;
    std::optional<CompileCommand> command =
        CompileCommandFor(context.model, PathsOf(context), sectionName, file, shared);
    if (objectName == nullptr || !command) {
        return 1;
    }
    return context.state.commands.Matches(objectName,
                                          RecordedHash(context, std::move(*command), recorded),
                                          context.disk.LastWriteTime(folders.objects + objectName))
               ? 0
               : 1;
}

void RecordCompileCommand(BuildContext& context, const char* sectionName,
                          const ProjectElement* file) {
    const char* objectName = file != nullptr ? file->GetAttribute(key::kObject) : nullptr;
    std::optional<CompileCommand> command =
        CompileCommandFor(context.model, PathsOf(context), sectionName, file);
    if (objectName != nullptr && command) {
        context.state.commands.Record(objectName,
                                      RecordedHash(context, std::move(*command), std::nullopt));
    }
}
