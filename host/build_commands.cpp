// build, rebuild, compile and clean [--all]: slots 5, 6 and 8 as the IDE calls them; build and
// rebuild take "-j N" for several compiles at once (build_flags.h). Ctrl-C during a build asks the
// plug-in to stop (slot 7): the running tool finishes first, lodestar says that the build was
// stopped and ends with 130, as a shell reports a program that SIGINT ended. A build or compile
// whose result line counts errors ends with 1. After a build or a compile the prerequisites that
// the plug-in recorded are kept under each source's element, and from there in the dependency log,
// so that the next run starts with them and stays incremental. Each compile's are kept as soon as
// it ends, when the plug-in announces its source's element: a build that is stopped, killed or
// cannot save at its end keeps those of what it compiled.
#include <atomic>
#include <vector>

#include "build_flags.h"
#include "commands.h"
#include "console.h"
#include "dependency_store.h"
#include "help_text.h"
#include "host_services.h"
#include "platform/platform.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

constexpr int kPathSize = 4096;
// The exit status of a build that Ctrl-C stopped.
constexpr int kStoppedStatus = 130;
// The plug-in's variables for a person at a terminal, and for -v (builder/build_summary.h,
// builder/terminal_output.h).
constexpr const char* kSummaryVariable = "VEXA_BUILD_SUMMARY";
constexpr const char* kProgressVariable = "VEXA_BUILD_PROGRESS";
constexpr const char* kVerboseVariable = "VEXA_BUILD_VERBOSE";
constexpr const char* kCleanAllVariable = "VEXA_CLEAN_ALL";

PluginInterface* g_stoppable = nullptr;
std::atomic<bool> g_interrupted{false};

void AskToStop() {
    g_interrupted.store(true);
    if (g_stoppable != nullptr && g_stoppable->StopBuild != nullptr) {
        g_stoppable->StopBuild();
    }
}

// Ctrl-C reaches the plug-in while one of its entries runs.
class StopOnInterrupt {
public:
    explicit StopOnInterrupt(PluginInterface* plugin) {
        g_stoppable = plugin;
        g_interrupted.store(false);
        platform::OnInterrupt(AskToStop);
    }
    ~StopOnInterrupt() {
        platform::OnInterrupt(nullptr);
        g_stoppable = nullptr;
    }
    StopOnInterrupt(const StopOnInterrupt&) = delete;
    StopOnInterrupt& operator=(const StopOnInterrupt&) = delete;
};

// The prerequisites the plug-in holds for a source, in its order.
std::vector<std::string> RecordedPrerequisites(CommandContext& context, const std::string& source) {
    std::vector<std::string> paths;
    if (context.plugin->NextDependency == nullptr) {
        return paths;
    }
    std::vector<char> buffer(kPathSize + 1, '\0');
    for (int restart = 1;
         context.plugin->NextDependency(source.c_str(), buffer.data(), kPathSize, restart) != 0;
         restart = 0) {
        buffer[kPathSize] = '\0';
        if (buffer[0] != '\0') {
            paths.emplace_back(buffer.data());
        }
    }
    return paths;
}

// Replaces a source's "Dependency" children with what the plug-in recorded. A source the plug-in
// knows nothing about keeps its children.
void StorePrerequisites(CommandContext& context, ProjectElement& file) {
    const char* stored = file.GetAttribute(kRelativePathAttribute);
    if (stored == nullptr) {
        return;
    }
    std::string source = platform::FullPath(AbsoluteFilePath(context.projectFolder, stored));
    std::vector<std::string> paths = RecordedPrerequisites(context, source);
    if (paths.empty()) {
        return;
    }
    if (DependencyPaths(file) == paths) {
        return;
    }
    ReplaceDependencies(file, paths);
    MarkDependenciesChanged();
}

// A compile ended and its source's prerequisites are known: they go under its element and into
// the dependency log at once, empty or not. A log that cannot take them is said once; the next
// build finds the source without them and compiles it again.
void KeepAnnounced(CommandContext& context, ProjectElement& file, bool& said) {
    const char* stored = file.GetAttribute(kRelativePathAttribute);
    if (!IsSourceFile(file) || stored == nullptr) {
        return;
    }
    const std::string source = platform::FullPath(AbsoluteFilePath(context.projectFolder, stored));
    std::vector<std::string> paths = RecordedPrerequisites(context, source);
    if (DependencyPaths(file) != paths) {
        ReplaceDependencies(file, paths);
        MarkDependenciesChanged();
    }
    std::string why;
    if (context.dependencies != nullptr &&
        !RecordDependencies(*context.dependencies, *context.root, stored, paths, why) && !said) {
        said = true;
        PrintWarning("cannot record the prerequisites of " + std::string(stored) + ": " + why +
                     "; the sources compiled meanwhile are compiled again by the next build");
    }
}

// Keeps each compile's prerequisites as the plug-in announces them, while it is alive, and
// remembers whose they were.
class KeepPrerequisites {
public:
    explicit KeepPrerequisites(CommandContext& context) {
        if (HostState* state = CurrentHostState()) {
            state->announced = [&context, this](ProjectElement& file) {
                KeepAnnounced(context, file, said_);
                announced_.push_back(&file);
            };
        }
    }
    ~KeepPrerequisites() {
        if (HostState* state = CurrentHostState()) {
            state->announced = nullptr;
        }
    }
    KeepPrerequisites(const KeepPrerequisites&) = delete;
    KeepPrerequisites& operator=(const KeepPrerequisites&) = delete;

    // The sources announced so far, in their order; one compiled twice is there twice.
    const std::vector<ProjectElement*>& Announced() const { return announced_; }

private:
    bool said_ = false;
    std::vector<ProjectElement*> announced_;
};

// Only a compile changes what the plug-in records for a source, and each one announces its
// source when it ends. A tool that runs later in the same entry may read the last source's
// dependency file once more, so each announced source is asked again at the end; the others
// keep what they have, and no source that was not compiled is asked at all.
void StoreAnnouncedPrerequisites(CommandContext& context, const KeepPrerequisites& keep) {
    for (ProjectElement* file : keep.Announced()) {
        if (IsSourceFile(*file)) {
            StorePrerequisites(context, *file);
        }
    }
}

// Forgets the result line of an earlier entry, before a build or a compile starts.
void ForgetResultLine() {
    if (HostState* state = CurrentHostState()) {
        state->resultErrors.reset();
    }
}

// The exit status after a build or compile entry returned result: 1 when it refused or failed, and
// also when the result line it printed counts errors, as that of a compile does, whose entry
// returns 1 for every compile it ran.
int StatusOf(int result) {
    const HostState* state = CurrentHostState();
    const bool errors = state != nullptr && state->resultErrors.value_or(0) > 0;
    return result == 1 && !errors ? 0 : 1;
}

// Asks the plug-in for what the flags and the terminal want, through the variables it reads:
// VEXA_BUILD_JOBS for -j (without it the plug-in does as the variable says), the progress and
// the summary line for a person at a terminal only (scripts and pipes read the output as it
// always was), each command line for -v; and sets how diagnostics are printed.
void AskForOutput(const CommandContext& context, const BuildFlags& flags) {
    if (flags.jobs) {
        const int jobs =
            *flags.jobs == 0 ? static_cast<int>(platform::ProcessorCount()) : *flags.jobs;
        if (flags.jobsCapped) {
            PrintWarning("-j " + flags.jobsAsked + ": at most " + std::to_string(kMostJobs) +
                         " compiles run at once, so " + std::to_string(kMostJobs) + " do");
        }
        platform::SetEnv("VEXA_BUILD_JOBS", std::to_string(jobs));
    }
    const bool terminal = platform::StandardOutputIsTerminal();
    for (const char* variable : {kSummaryVariable, kProgressVariable}) {
        if (terminal) {
            platform::SetEnv(variable, "1");
        } else {
            platform::UnsetEnv(variable);
        }
    }
    if (flags.verbose) {
        platform::SetEnv(kVerboseVariable, "1");
    } else {
        platform::UnsetEnv(kVerboseVariable);
    }
    bool gcc = false;
    if (flags.gccDiagnostics) {
        gcc = *flags.gccDiagnostics;
    } else if (std::optional<std::string> form = platform::GetEnv("LODESTAR_DIAGNOSTICS")) {
        gcc = IsGccForm(*form).value_or(false);
    }
    if (HostState* state = CurrentHostState()) {
        state->gccDiagnostics.reset();
        if (gcc) {
            state->gccDiagnostics =
                DiagnosticsForm{context.projectFolder, context.startFolder,
                                terminal && !platform::GetEnv("NO_COLOR").has_value()};
        }
    }
}

// The flags after a command's own arguments; none after a message.
std::optional<BuildFlags> FlagsOf(const CommandContext& context, std::size_t first, bool withJobs) {
    std::string error;
    std::vector<std::string> rest(context.arguments.begin() + static_cast<std::ptrdiff_t>(first),
                                  context.arguments.end());
    std::optional<BuildFlags> flags = ReadBuildFlags(rest, withJobs, error);
    if (!flags) {
        std::size_t words = 0;
        const CommandEntry* entry = FindCommand(context.command, {}, words);
        ReportError(context.command + ": " + error + (entry ? "; " + CommandUsage(*entry) : ""));
    }
    return flags;
}

// Whether a build did nothing: it started no tool and no compile ended, and it did not hand the
// configuration to make (whose work lodestar cannot see).
bool DidNothing(const CommandContext& context, int commandsBefore, int announcedBefore) {
    const HostState* state = CurrentHostState();
    const ProjectElement* configuration = ActiveConfiguration(*context.root);
    return state != nullptr && state->commandsRun == commandsBefore &&
           state->announcements == announcedBefore && AttributeText(configuration, "EXTMK") != "1";
}

int Build(CommandContext& context, int rebuild) {
    const std::optional<BuildFlags> flags = FlagsOf(context, 0, true);
    if (!flags) {
        return 2;
    }
    if (context.plugin->BuildProject == nullptr) {
        return ReportError("the plug-in cannot build");
    }
    AskForOutput(context, *flags);
    int result = 0;
    const int commandsBefore = CommandsRun();
    const int announcedBefore = CurrentHostState() ? CurrentHostState()->announcements : 0;
    ForgetResultLine();
    {
        StopOnInterrupt stop(context.plugin);
        KeepPrerequisites keep(context);
        result = context.plugin->BuildProject(rebuild);
        StoreAnnouncedPrerequisites(context, keep);
    }
    if (g_interrupted.load()) {
        // What the user asked for, so a note rather than an error.
        PrintMessage("the build was stopped (Ctrl-C)");
        return kStoppedStatus;
    }
    if (result == 1 && platform::StandardOutputIsTerminal() &&
        DidNothing(context, commandsBefore, announcedBefore)) {
        PrintLine("lodestar: no work to do.");
    }
    return StatusOf(result);
}

}  // namespace

int BuildCommand(CommandContext& context) {
    return Build(context, 0);
}

int RebuildCommand(CommandContext& context) {
    return Build(context, 1);
}

int CompileCommand(CommandContext& context) {
    const std::optional<BuildFlags> flags = FlagsOf(context, 1, false);
    if (!flags) {
        return 2;
    }
    ProjectElement* file = FindFile(*context.root, context.arguments[0]);
    if (file == nullptr) {
        return ReportError("the project has no file \"" + context.arguments[0] + "\"");
    }
    if (context.plugin->CompileFile == nullptr) {
        return ReportError("the plug-in cannot compile");
    }
    AskForOutput(context, *flags);
    ForgetResultLine();
    int result = 0;
    {
        KeepPrerequisites keep(context);
        result = context.plugin->CompileFile(file);
    }
    if (IsSourceFile(*file)) {
        StorePrerequisites(context, *file);
    }
    return StatusOf(result);
}

// "clean --all" asks the plug-in to remove also what its clean leaves, through the variable it
// reads (builder/output_removal.h).
int CleanCommand(CommandContext& context) {
    const bool everything = !context.arguments.empty();
    if (everything && context.arguments[0] != "--all") {
        return ReportError("clean: unknown argument \"" + context.arguments[0] +
                           "\"; usage: lodestar PROJECT clean [--all]");
    }
    if (context.plugin->RemoveOutputs == nullptr) {
        return ReportError("the plug-in cannot clean");
    }
    if (everything) {
        platform::SetEnv(kCleanAllVariable, "1");
    } else {
        platform::UnsetEnv(kCleanAllVariable);
    }
    context.plugin->RemoveOutputs();
    return 0;
}
