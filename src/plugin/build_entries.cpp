// The build's entries: build or rebuild, compile one file, stop, remove the outputs. Each call
// reads the disk through a file system of its own that remembers file times for that call only.
#include <chrono>

#include "builder/build_summary.h"
#include "builder/compile_step.h"
#include "builder/output_removal.h"
#include "builder/project_build.h"
#include "platform/cached_file_system.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

// The application's context with a file system that remembers what it read during one call.
class EntryContext {
public:
    EntryContext()
        : app_(TheApp()), disk_(app_.disk), context_{app_.config, app_.host, disk_, app_.build} {}
    BuildContext& Get() { return context_; }

private:
    CVexaGccSettingApp& app_;
    platform::CachedFileSystem disk_;
    BuildContext context_;
};

}  // namespace

int BuildProject(int rebuild) {
    const auto started = std::chrono::steady_clock::now();
    EntryContext entry;
    // Used only when VEXA_BUILD_JOBS asks for several compiles at once.
    platform::MachineTools tools;
    entry.Get().tools = &tools;
    const int result = RunProjectBuild(entry.Get(), rebuild, g_bStopBuild);
    if (BuildSummaryWanted()) {
        const std::string line =
            BuildSummaryLine(entry.Get().state.compileTimes, SecondsSince(started));
        if (!line.empty()) {
            entry.Get().host.OutputText(line);
        }
    }
    return result;
}

int CompileFile(ProjectElement* file) {
    EntryContext entry;
    return CompileSingleFile(entry.Get(), file);
}

void StopBuild() {
    g_bStopBuild = 1;
}

void RemoveOutputs() {
    EntryContext entry;
    if (CleanEverythingWanted()) {
        RemoveEverythingBuilt(entry.Get());
    } else {
        RemoveBuildOutputs(entry.Get());
    }
}
