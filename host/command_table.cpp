#include "commands.h"
#include "console.h"

namespace {

constexpr CommandEntry kCommands[] = {
    {"new", 1, 1, "CONFIG", CommandStart::NewProject, NewProject},
    {"config add", 1, 1, "NAME", CommandStart::Project, AddConfiguration},
    {"config rename", 2, 2, "OLD NEW", CommandStart::Project, RenameConfiguration},
    {"config remove", 1, 1, "NAME", CommandStart::Project, RemoveConfiguration},
    {"config activate", 1, 1, "NAME", CommandStart::Project, ActivateConfigurationCommand},
    {"file add", 1, 3, "PATH [--group G]", CommandStart::Project, AddFile},
    {"file remove", 1, 1, "PATH", CommandStart::Project, RemoveFile},
    {"group add", 1, 3, "NAME [--parent G]", CommandStart::Project, AddGroup},
    {"group remove", 1, 1, "NAME", CommandStart::Project, RemoveGroup},
    {"get", 2, 2, "TARGET KEY", CommandStart::ReadAttribute, GetAttributeCommand},
    {"set", 3, 3, "TARGET KEY VALUE", CommandStart::Project, SetAttributeCommand},
    {"show", 0, 1, "[TARGET]", CommandStart::ReadProject, ShowElement},
    {"deps", 1, 1, "PATH", CommandStart::ReadProject, ListDependencies},
    {"include-folders", 0, 0, "", CommandStart::ReadProject, ListIncludeFolders},
    {"build", 0, 2, "[-j [N]]", CommandStart::Project, BuildCommand},
    {"rebuild", 0, 2, "[-j [N]]", CommandStart::Project, RebuildCommand},
    {"compile", 1, 1, "PATH", CommandStart::Project, CompileCommand},
    {"clean", 0, 0, "", CommandStart::Project, CleanCommand},
    {"settings", 0, 1, "[TARGET]", CommandStart::Project, SettingsCommand},
    {"debug-params", 0, 0, "", CommandStart::ReadProject, ShowDebugParameters},
    {"compdb", 0, 0, "", CommandStart::ReadProject, PrintCompileDatabase},
    {"makefile", 0, 1, "[FILE]", CommandStart::ReadProject, WriteMakefileCommand},
};

}  // namespace

const CommandEntry* FindCommand(const std::string& command,
                                const std::vector<std::string>& arguments, std::size_t& words) {
    std::string twoWords = arguments.empty() ? std::string() : command + " " + arguments[0];
    for (const CommandEntry& entry : kCommands) {
        if (command == entry.words) {
            words = 1;
            return &entry;
        }
        if (!twoWords.empty() && twoWords == entry.words) {
            words = 2;
            return &entry;
        }
    }
    return nullptr;
}
