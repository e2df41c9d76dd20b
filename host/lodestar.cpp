#include "lodestar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "command_line.h"
#include "commands.h"
#include "completion.h"
#include "console.h"
#include "dependency_store.h"
#include "device_apply.h"
#include "element_pointer.h"
#include "element_target.h"
#include "help_text.h"
#include "host_services.h"
#include "nearest_names.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "plugin_session.h"
#include "project_file.h"
#include "project_json.h"
#include "project_lock.h"
#include "project_nesting.h"
#include "project_tree.h"
#include "stored_path.h"
#include "toolchain/tool_names.h"
#include "toolchain_names.h"

namespace {

#if defined(_WIN32)
constexpr const char* kPluginFileName = "VexaGccSetting.dll";
#else
constexpr const char* kPluginFileName = "VexaGccSetting.so";
#endif
constexpr const char* kCatalogFileName = "DevCat.dll";

using Document = ElementPointer;

// Keeps the host's state registered for the services while a command runs.
class RegisteredState {
public:
    explicit RegisteredState(HostState& state) { SetHostState(&state); }
    ~RegisteredState() { SetHostState(nullptr); }
    RegisteredState(const RegisteredState&) = delete;
    RegisteredState& operator=(const RegisteredState&) = delete;
};

std::string WithFinalSeparator(std::string folder) {
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

// The project of a new project file: the root with its two lists.
Document NewDocument() {
    Document root(ProjectElement::Create(kRootElementName));
    if (root && ChildOrNew(*root, kConfigurationsElement) != nullptr &&
        ChildOrNew(*root, kFilesElement) != nullptr) {
        return root;
    }
    return nullptr;
}

// The host folder, ending in "\": --host-folder, else the folder of the program.
std::string HostFolderFor(const LodestarOptions& options, const CommandContext& context,
                          const std::string& programFolder) {
    return WithFinalSeparator(options.hostFolder
                                  ? FullHostPath(*options.hostFolder, context.startFolder)
                                  : programFolder);
}

SessionSettings SettingsFor(const LodestarOptions& options, const CommandContext& context,
                            const std::string& programFolder, const std::string& hostFolder) {
    SessionSettings settings;
    settings.pluginPath = options.plugin ? FullHostPath(*options.plugin, context.startFolder)
                                         : programFolder + "\\" + kPluginFileName;
    settings.hostFolder = hostFolder;
    settings.projectFile = context.projectFile;
    settings.toolchainName = AttributeText(context.root, kToolchainAttribute);
    settings.deviceName = AttributeText(context.root, kDeviceAttribute);
    settings.catalogPath = programFolder + "\\" + kCatalogFileName;
    return settings;
}

// Takes the project's lock for a command that may change it.
bool LockForChanges(platform::FileLock& lock, const CommandContext& context,
                    const std::string& shown, std::string& error) {
    std::optional<double> wait = LockWaitSeconds(error);
    return wait && LockProject(lock, context.projectFile, shown, *wait, error);
}

// Saves what changed: the dependency log first, so that a project file without the
// prerequisites never goes with a log that lacks them, then the project file when the document
// changed or still holds prerequisites. Gives status, or 2 when a file cannot be written or the
// tree would nest too deeply to be read again (then nothing is written).
int SaveDocument(const CommandContext& context, const std::string& shown,
                 const ProjectElement& root, const HostState& state, DependencyStore& dependencies,
                 int status) {
    const bool projectFile = state.changed || dependencies.inProjectFile;
    std::string why;
    if (projectFile && !FitsProjectFile(root, why)) {
        return ReportError(shown + ": the change is refused: " + why + "; nothing was changed");
    }
    bool keepPrerequisites = false;
    if ((projectFile || state.dependenciesChanged || dependencies.rewrite) &&
        !SaveDependencies(dependencies, root, why)) {
        if (state.dependenciesChanged) {
            return ReportError(shown + ": cannot write the dependency log: " + why);
        }
        // A command that recorded no prerequisites is not stopped by the log: its change is
        // saved, and the prerequisites stay in the project file, so that none is lost.
        PrintWarning(shown + ": cannot write the dependency log " + dependencies.path + ": " + why +
                     (projectFile
                          ? "; the change is saved, and the sources' prerequisites are kept "
                            "in the project file until the log can be written"
                          : ""));
        keepPrerequisites = true;
    }
    if (!projectFile) {
        return status;
    }
    const std::uint32_t names = platform::HardLinkCount(context.projectFile);
    if (!SaveProjectFile(context.projectFile, root, why, keepPrerequisites)) {
        return ReportError(shown + ": cannot write the project file: " + why);
    }
    // A save replaces the file, so the file's other names (hard links) keep what it held.
    if (names > 1) {
        PrintWarning(shown + " had " + std::to_string(names) +
                     " hard links; only this name holds the saved project, the others keep the "
                     "one before");
    }
    return status;
}

// The command words a mistyped command may have meant: with the next argument when the first
// word begins a command of two ("config ad").
std::string MistypedCommand(const LodestarOptions& options) {
    for (const std::string& name : CommandNames()) {
        if (name.starts_with(options.command + " ") && !options.arguments.empty()) {
            return options.command + " " + options.arguments[0];
        }
    }
    return options.command;
}

// Whether a command's arguments ask for its help.
bool AsksForHelp(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

// The tree of a large project, its prerequisites and the plug-in's maps of its files take several
// times the size of its file, in hundreds of thousands of small pieces.
void PrepareHeapFor(const std::string& projectFile) {
    constexpr std::uint64_t kTimesFileSize = 8;
    constexpr std::uint64_t kLeast = std::uint64_t{2} << 20;
    const std::optional<std::uint64_t> size = platform::SizeOfFile(projectFile);
    if (size && *size * kTimesFileSize >= kLeast) {
        platform::PrepareHeap(static_cast<std::size_t>(*size * kTimesFileSize));
    }
}

// Ends lodestar with status once the project is saved and the output flushed. The tree, the
// plug-in's state and the library are left to the system, which takes the whole process back at
// once: freeing a large project element by element takes longer than the no-op build itself. The
// builds that look for leaks free everything, as an error's return does.
int Finish(platform::FileLock& lock, int status) {
#if !defined(VEXA_FULL_TEARDOWN)
    lock.Unlock();
    std::fflush(nullptr);
    std::_Exit(status);
#else
    (void)lock;
    return status;
#endif
}

}  // namespace

int RunLodestar(const std::vector<std::string>& arguments) {
    std::string error;
    std::optional<LodestarOptions> options = ParseCommandLine(arguments, error);
    if (!options) {
        ReportError(error);
        std::fputs("Try 'lodestar --help' for more information.\n", stderr);
        return 2;
    }
    if (options->complete) {
        std::vector<std::string> words;
        if (!CompletionWords(*options->complete, options->arguments, platform::CurrentFolder(),
                             words, error)) {
            return ReportError(error);
        }
        for (const std::string& word : words) {
            PrintLine(word);
        }
        return 0;
    }
    if (options->version) {
        const std::string programFolder(platform::FolderOf(platform::ExecutablePath()));
        PrintText(VersionText(platform::NativePath(programFolder + "\\" + kPluginFileName)));
        return 0;
    }
    if (options->help) {
        if (options->helpTopic.empty()) {
            PrintText(UsageText());
            return 0;
        }
        const CommandEntry* topic = FindCommandWords(options->helpTopic);
        if (topic == nullptr) {
            return ReportError("no command \"" + options->helpTopic + "\"" +
                               DidYouMean(options->helpTopic, CommandNames()) +
                               " (lodestar --help lists the commands)");
        }
        PrintText(CommandHelp(*topic));
        return 0;
    }
    std::size_t words = 0;
    const CommandEntry* entry = FindCommand(options->command, options->arguments, words);
    if (entry == nullptr) {
        return ReportError("unknown command \"" + options->command + "\"" +
                           DidYouMean(MistypedCommand(*options), CommandNames()) +
                           " (lodestar --help lists the commands)");
    }

    CommandContext context;
    context.command = entry->words;
    context.arguments.assign(options->arguments.begin() + static_cast<std::ptrdiff_t>(words) - 1,
                             options->arguments.end());
    if (AsksForHelp(context.arguments)) {
        PrintText(CommandHelp(*entry));
        return 0;
    }
    if (context.arguments.size() < entry->minArguments ||
        context.arguments.size() > entry->maxArguments) {
        return ReportError(CommandUsage(*entry));
    }
    if (entry->start == CommandStart::None) {
        return entry->run(context);
    }

    context.startFolder = platform::CurrentFolder();
    context.projectFile = FullHostPath(options->project, context.startFolder);
    if (context.projectFile.empty()) {
        return ReportError(options->project + ": the path is too long");
    }
    context.projectFolder = platform::FolderOf(context.projectFile);
    const std::string& shown = options->project;
    const bool changes =
        entry->start != CommandStart::ReadProject && entry->start != CommandStart::ReadAttribute;

    // Held from before the project is read until after it is saved, so declared first: it goes
    // last. A command that only reads needs none, since a save never leaves a partial file.
    platform::FileLock lock;
    if (changes && !LockForChanges(lock, context, shown, error)) {
        return ReportError(error);
    }
    const std::string programFolder(platform::FolderOf(platform::ExecutablePath()));
    const std::string hostFolder = HostFolderFor(*options, context, programFolder);
    if (options->toolchain &&
        !CheckToolchainName(hostFolder + kToolchainStore, *options->toolchain, error)) {
        return ReportError(error);
    }

    // The plug-in is unloaded last: the document may hold elements that it made.
    PluginSession session;
    Document root;
    if (entry->start == CommandStart::NewProject) {
        if (platform::PathExists(context.projectFile)) {
            return ReportError(shown + ": the file exists already");
        }
        root = NewDocument();
    } else {
        PrepareHeapFor(context.projectFile);
        root.reset(LoadProjectFile(context.projectFile, shown, error));
        if (!root) {
            return ReportError(error);
        }
        if (changes && platform::IsReadOnlyFile(context.projectFile)) {
            return ReportError(shown + ": the project file is read-only; nothing was changed");
        }
    }
    if (!root) {
        return ReportError("out of memory");
    }
    HostState state;
    state.root = root.get();
    state.changed = entry->start == CommandStart::NewProject;
    DependencyStore dependencies;
    if (entry->start != CommandStart::NewProject) {
        std::string note;
        bool flagged = false;
        const bool attach = entry->start != CommandStart::ReadAttribute ||
                            TargetNamesChild(context.arguments[0], kDependencyElement);
        dependencies = OpenDependencies(*root, context.projectFile, note, flagged, attach);
        if (!note.empty()) {
            PrintWarning(note);
        }
        state.changed = state.changed || flagged;
    } else {
        dependencies.path = DependencyLogPath(context.projectFile);
        dependencies.rewrite = true;  // a log left by an earlier project of that name goes
    }
    RegisteredState registered(state);
    if (options->toolchain &&
        AttributeText(root.get(), kToolchainAttribute) != *options->toolchain) {
        root->SetAttribute(kToolchainAttribute, options->toolchain->c_str());
        MarkDocumentChanged();
    }
    if (options->device && AttributeText(root.get(), kDeviceAttribute) != *options->device) {
        root->SetAttribute(kDeviceAttribute, options->device->c_str());
        MarkDocumentChanged();
    }
    context.root = root.get();
    context.dependencies = &dependencies;

    if (!session.Load(SettingsFor(*options, context, programFolder, hostFolder), error)) {
        return ReportError(error);
    }
    context.plugin = &session.Table();
    session.Init();
    context.hostInfo = &session.Info();
    // A device named for an existing project is applied as the device page applies it; a new
    // project's configuration takes it from slot 1.
    if (options->device && entry->start == CommandStart::Project &&
        context.hostInfo->device != nullptr && ApplyDevice(*root, *context.hostInfo->device)) {
        MarkDocumentChanged();
    }
    context.plugin->OpenProject(context.root,
                                AttributeText(context.root, kActiveAttribute).c_str());

    const int status = entry->run(context);
    return Finish(
        lock, changes ? SaveDocument(context, shown, *root, state, dependencies, status) : status);
}
