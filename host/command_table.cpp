#include "commands.h"
#include "console.h"

namespace {

constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

#define VEXA_OUTPUT_FLAGS                                                                        \
    "  -v, --verbose      prints each command line before it runs\n"                             \
    "  --diagnostics=gcc  diagnostics as GCC prints them (src/main.c:12:5: error: ...), for\n"   \
    "                     editors; also LODESTAR_DIAGNOSTICS=gcc; colour at a terminal unless\n" \
    "                     NO_COLOR is set; --diagnostics=ide: the IDE's form (the default)\n"

constexpr const char* kBuildDetails =
    "  -j N, -jN, --jobs=N, --jobs N\n"
    "                     N compiles at once (at most 64); -j alone: one per "
    "processor\n" VEXA_OUTPUT_FLAGS
    "At a terminal each compile shows the build's progress ([3/51] Compiling src\\main.c).\n";
constexpr const char* kCompileDetails = VEXA_OUTPUT_FLAGS;

#undef VEXA_OUTPUT_FLAGS

constexpr CommandEntry kCommands[] = {
    {"new", 1, 1, "CONFIG", CommandStart::NewProject, NewProject,
     "makes the project file, with one configuration", "new Debug"},
    {"config add", 1, 1, "NAME", CommandStart::Project, AddConfiguration,
     "adds a configuration with its defaults", "config add Release"},
    {"config rename", 2, 2, "OLD NEW", CommandStart::Project, RenameConfiguration,
     "renames a configuration, with its files' settings", "config rename Release Final"},
    {"config remove", 1, 1, "NAME", CommandStart::Project, RemoveConfiguration,
     "removes a configuration, with its files' settings", "config remove Final"},
    {"config activate", 1, 1, "NAME", CommandStart::Project, ActivateConfigurationCommand,
     "makes a configuration the active one", "config activate Debug"},
    {"file add", 1, kAnyNumber, "PATH... [--group G] [--type TYPE] [--allow-missing]",
     CommandStart::Project, AddFile, "adds files, their kind taken from the suffix or --type",
     "file add src/*.c --group Sources",
     "  --group G          into the group G (group add makes one)\n"
     "  --type TYPE        the kind, whatever the suffix: c, asm, cpp, header, other, library,\n"
     "                     object or text (or its number)\n"
     "  --allow-missing    adds paths that do not exist (else each must)\n"},
    {"file remove", 1, 1, "PATH", CommandStart::Project, RemoveFile, "removes a file",
     "file remove src/main.c"},
    {"group add", 1, 3, "NAME [--parent G]", CommandStart::Project, AddGroup, "adds a group",
     "group add Sources"},
    {"group remove", 1, 1, "NAME", CommandStart::Project, RemoveGroup,
     "removes a group with what it holds", "group remove Sources"},
    {"get", 2, 2, "TARGET KEY", CommandStart::ReadAttribute, GetAttributeCommand,
     "prints an attribute's value (exit 1 when it is absent)", "get config/VEXA_Output OutName"},
    {"set", 3, 4, "[--raw] TARGET KEY VALUE", CommandStart::Project, SetAttributeCommand,
     "stores a checked setting (--raw: unchecked, for experts)", "set config/VEXA_CParam Opt O2",
     "  --raw              stores any attribute on any element, unchecked (for experts)\n"
     "A refused value changes nothing and names what the setting accepts; the README's settings\n"
     "reference lists every section and key.\n"},
    {"show", 0, 1, "[TARGET]", CommandStart::ReadProject, ShowElement,
     "prints an element as the project file holds it", "show config"},
    {"deps", 1, 1, "PATH", CommandStart::ReadProject, ListDependencies,
     "prints a source's recorded prerequisites", "deps src/main.c"},
    {"include-folders", 0, 0, "", CommandStart::ReadProject, ListIncludeFolders,
     "prints the include folders of the active configuration", "include-folders"},
    {"build", 0, 5, "[-j N] [-v] [--diagnostics=gcc]", CommandStart::Project, BuildCommand,
     "builds what is out of date; Ctrl-C stops (exit 130)", "build -j8 --diagnostics=gcc",
     kBuildDetails},
    {"rebuild", 0, 5, "[-j N] [-v] [--diagnostics=gcc]", CommandStart::Project, RebuildCommand,
     "removes the outputs and builds everything", "rebuild", kBuildDetails},
    {"compile", 1, 3, "PATH [-v] [--diagnostics=gcc]", CommandStart::Project, CompileCommand,
     "compiles one source", "compile src/main.c", kCompileDetails},
    {"clean", 0, 1, "[--all]", CommandStart::Project, CleanCommand,
     "removes the objects, image and map; --all: all the build made", "clean --all",
     "  --all              also the HEX, BIN and EEPROM files, listings, dependency files,\n"
     "                     compile_commands.json and the command log that the build made\n"},
    {"settings", 0, 1, "[TARGET]", CommandStart::Project, SettingsCommand,
     "opens the settings sheet (lodestar.exe only)", "settings 'file:src\\main.c'"},
    {"debug-params", 0, 0, "", CommandStart::ReadProject, ShowDebugParameters,
     "prints what the debugger would be given", "debug-params"},
    {"compdb", 0, 0, "", CommandStart::ReadProject, PrintCompileDatabase,
     "prints the compile database, without building", "compdb"},
    {"makefile", 0, 1, "[FILE]", CommandStart::ReadProject, WriteMakefileCommand,
     "writes a Makefile for this machine's make", "makefile"},
};

}  // namespace

std::span<const CommandEntry> AllCommands() {
    return kCommands;
}

const CommandEntry* FindCommand(const std::string& command,
                                const std::vector<std::string>& arguments, std::size_t& words) {
    // Stays empty when nothing follows the command, so "config" alone matches no row.
    std::string twoWords = arguments.empty() ? std::string() : command + " " + arguments[0];
    for (const CommandEntry& entry : kCommands) {
        if (command == entry.words) {
            words = 1;
            return &entry;
        }
        // For "config add Debug" the row matches here with words 2, which tells the caller that
        // "add" is not an argument.
        if (!twoWords.empty() && twoWords == entry.words) {
            words = 2;
            return &entry;
        }
    }
    // words is left as it was when no row matches.
    return nullptr;
}

const CommandEntry* FindCommandWords(const std::string& words) {
    for (const CommandEntry& entry : kCommands) {
        if (words == entry.words) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> CommandNames() {
    std::vector<std::string> names;
    for (const CommandEntry& entry : kCommands) {
        names.emplace_back(entry.words);
    }
    return names;
}
