// build, rebuild, compile and clean: slots 5, 6 and 8 as the IDE calls them; build and rebuild
// take "-j [N]" for several compiles at once. Ctrl-C during a
// build asks the plug-in to stop (slot 7): the running tool finishes first, lodestar says that the
// build was stopped and ends with 130, as a shell reports a program that SIGINT ended. A build or
// compile whose result line counts errors ends with 1. After a
// build or a compile the prerequisites that the plug-in recorded are kept under each source's
// element, and from there in the dependency log, so that the next run starts with them and stays
// incremental. Each compile's are kept as soon as it ends, when the plug-in announces its source's
// element: a build that is stopped, killed or cannot save at its end keeps those of what it
// compiled.
#include <atomic>
#include <vector>

#include "commands.h"
#include "console.h"
#include "dependency_store.h"
#include "host_services.h"
#include "platform/platform.h"
#include "project_tree.h"
#include "stored_path.h"

namespace {

constexpr int kPathSize = 4096;
// The exit status of a build that Ctrl-C stopped.
constexpr int kStoppedStatus = 130;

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
        PrintMessage("cannot record the prerequisites of " + std::string(stored) + ": " + why +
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

// "-j N" asks the plug-in for N compiles at once, "-j" for one per processor, through the
// variable that the plug-in reads; without it the plug-in does as the variable says.
bool TakeJobs(const std::vector<std::string>& arguments) {
    if (arguments.empty()) {
        return true;
    }
    if (arguments[0] != "-j") {
        return false;
    }
    std::string jobs = std::to_string(platform::ProcessorCount());
    if (arguments.size() == 2) {
        jobs = arguments[1];
        if (jobs.empty() || jobs.size() > 6 ||
            jobs.find_first_not_of("0123456789") != std::string::npos || std::stoi(jobs) < 1) {
            return false;
        }
    }
    return platform::SetEnv("VEXA_BUILD_JOBS", jobs);
}

int Build(CommandContext& context, int rebuild) {
    if (!TakeJobs(context.arguments)) {
        return ReportError(std::string("usage: lodestar PROJECT ") +
                           (rebuild != 0 ? "rebuild" : "build") +
                           " [-j [N]]: N is a number of compiles, 1 or more");
    }
    if (context.plugin->BuildProject == nullptr) {
        return ReportError("the plug-in cannot build");
    }
    // The line that sums the build up, for a person at a terminal only: scripts and pipes read
    // the output as it always was.
    if (platform::StandardOutputIsTerminal()) {
        platform::SetEnv("VEXA_BUILD_SUMMARY", "1");
    } else {
        platform::UnsetEnv("VEXA_BUILD_SUMMARY");
    }
    int result = 0;
    ForgetResultLine();
    {
        StopOnInterrupt stop(context.plugin);
        KeepPrerequisites keep(context);
        result = context.plugin->BuildProject(rebuild);
        StoreAnnouncedPrerequisites(context, keep);
    }
    if (g_interrupted.load()) {
        return ReportError("the build was stopped (Ctrl-C)", kStoppedStatus);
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
    ProjectElement* file = FindFile(*context.root, context.arguments[0]);
    if (file == nullptr) {
        return ReportError("the project has no file \"" + context.arguments[0] + "\"");
    }
    if (context.plugin->CompileFile == nullptr) {
        return ReportError("the plug-in cannot compile");
    }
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

int CleanCommand(CommandContext& context) {
    if (context.plugin->RemoveOutputs == nullptr) {
        return ReportError("the plug-in cannot clean");
    }
    context.plugin->RemoveOutputs();
    return 0;
}
