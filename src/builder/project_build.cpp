#include "builder/project_build.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "builder/build_plan.h"
#include "builder/compile_database.h"
#include "builder/compile_runner.h"
#include "builder/link_due.h"
#include "builder/link_step.h"
#include "builder/make_build.h"
#include "builder/output_paths.h"
#include "builder/output_removal.h"
#include "builder/tool_runner.h"
#include "config/attribute_values.h"
#include "config/settings_keys.h"
#include "toolchain/makefile_writer.h"

namespace {

int IntAttribute(const ProjectElement* element, const char* name) {
    int value = 0;
    element->GetAttributeInt(name, &value);
    return value;
}

bool HasValue(const ProjectElement* element, const char* name, const char* value) {
    const char* stored = element->GetAttribute(name);
    return stored != nullptr && std::strcmp(stored, value) == 0;
}

void PrintBanner(BuildContext& context, const ProjectElement* configuration) {
    const std::string& project = context.model.projectName;
    const char* name = configuration->GetAttribute(key::kName);
    std::vector<char> banner(project.size() + 256 + (name ? std::strlen(name) : 0));
    std::snprintf(banner.data(), banner.size(),
                  "---------- Build Project: %s, Target: %s ----------\r\n", project.c_str(),
                  name != nullptr ? name : "");
    context.host.OutputText(banner.data());
}

// The source's own modified flag is cleared, due or not, compiled successfully or not. A flag that
// reads "0" already is left as it is: the copy would change nothing.
void ClearOwnFlag(HostServices& host, ProjectElement* file, const char* flag) {
    if (!HasValue(file, flag, "0")) {
        ChangeThroughCopy(host, file, [&](ProjectElement& copy) { copy.SetAttributeInt(flag, 0); });
    }
}

// Each group above a file has its flags cleared, once.
void ClearGroupFlags(HostServices& host, const ElementList& files) {
    std::set<ProjectElement*> cleared;
    for (ProjectElement* file : files) {
        for (ProjectElement* group = file->parent;
             group != nullptr && group->name.Equals(element::kGroup); group = group->parent) {
            if (cleared.insert(group).second && !(HasValue(group, key::kAsmModified, "0") &&
                                                  HasValue(group, key::kCModified, "0"))) {
                ChangeThroughCopy(host, group, [](ProjectElement& copy) {
                    copy.SetAttributeInt(key::kAsmModified, 0);
                    copy.SetAttributeInt(key::kCModified, 0);
                });
            }
        }
    }
}

// Hands each source's turn to the runner in the file list's order, and looks at the stop byte
// before each: once it is set no tool starts any more; those that run finish and are shown. Each
// source is decided at its turn, when the runner has taken the sources before it. False when the
// build was stopped.
bool RunPlan(HostServices& host, BuildState& state, BuildPlan& plan, CompileRunner& runner,
             const std::atomic<unsigned char>& stop) {
    const int total = static_cast<int>(plan.Sources().size());
    int step = 0;
    for (const PlannedSource& source : plan.Sources()) {
        ++step;
        if (stop != 0) {
            runner.Finish();
            state.progress = {};
            return false;
        }
        const DueReasons reasons = plan.Decide(source);
        if (reasons.Compiled()) {
            state.progress = {step, total};
            runner.Compile(source.section, source.file);
            state.progress = {};
        } else if (reasons.Due()) {
            runner.ShowUncompiled(source.file);
        }
        runner.Then(
            [&host, file = source.file, flag = source.flag] { ClearOwnFlag(host, file, flag); });
    }
    runner.Finish();
    return stop == 0;
}

// The language servers' view of the sources, after a build that ran a tool or when there is none
// yet: a build that starts no tool saw nothing change that a command line holds.
void UpdateCompileDatabase(BuildContext& context, LinkDue linkDue) {
    const BuildPaths& paths = PathsOf(context);
    if (linkDue != LinkDue::Nothing ||
        !context.disk.Exists(paths.objectFolder + kCompileDatabaseName)) {
        const std::string databaseRefusal =
            WriteCompileDatabase(context, CompileCommandsOf(context.model, paths));
        if (!databaseRefusal.empty()) {
            context.host.OutputText(databaseRefusal + "\r\n");
        }
    }
}

// A build that links without errors leaves "linkModify" 0, any other leaves it 1, so that the next
// build links again.
void WriteBackConfigurationFlags(HostServices& host, ProjectElement* configuration,
                                 ConfigurationModified modified, int result, bool anyOwnFlag) {
    ChangeThroughCopy(host, configuration, [&](ProjectElement& copy) {
        copy.SetAttributeInt(key::kAsmModified, 0);
        copy.SetAttributeInt(key::kCModified, 0);
        copy.SetAttributeInt(key::kLinkModified, result == 1 ? 0 : 1);
    });
    if (modified.assembler || modified.c || result == 0 || anyOwnFlag) {
        host.UpdateElement(configuration, configuration);
    }
}

}  // namespace

int RunProjectBuild(BuildContext& context, int rebuild, std::atomic<unsigned char>& stop) {
    const BuildConfig& model = context.model;
    HostServices& host = context.host;
    stop = 0;
    context.paths = BuildPathsOf(model);
    if (rebuild != 0) {
        RemoveBuildOutputs(context);
    }
    if (model.toolchainPresent == 0) {
        host.ShowMessage(kToolchainMissingMessage);
        return 0;
    }
    host.BeginOutput();
    ProjectElement* configuration = model.GetCurrentConfiguration();
    ConfigurationModified modified;
    if (configuration != nullptr) {
        modified.c = IntAttribute(configuration, key::kCModified) != 0;
        modified.assembler = IntAttribute(configuration, key::kAsmModified) != 0;
        if (IntAttribute(configuration, key::kExternalMake) != 0) {
            return MakeBuild(context, rebuild, configuration);
        }
    }
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    if (model.files.empty() || model.configurations.empty() || output == nullptr) {
        host.ShowMessage("工程中没有可编译的文件或者不存在可用的配置");
        return 0;
    }
    // A Makefile that cannot be written is said after the banner.
    std::string makefileRefusal;
    if (IntAttribute(output, key::kOutMakefile) != 0) {
        makefileRefusal = WriteMakefile(model, context.disk, configuration).Why();
    }

    // From here on the build prints.
    PrintBanner(context, configuration);
    if (!makefileRefusal.empty()) {
        host.OutputText(makefileRefusal + "\r\n");
    }
    RunUserCommands(context, configuration, key::kBeforeBuild);

    // The list may not change while the build runs; the entries it calls do not touch it.
    const ElementList files = model.files;
    context.state.compileTimes.clear();
    context.state.commands.Open(context.disk, PathsOf(context).objectFolder);
    // Which sources are due, each at its turn, compiled by the runner one after the other or side
    // by side, as the environment asks.
    BuildPlan plan(context, files, rebuild != 0, modified);
    for (const std::string& collision : plan.Collisions()) {
        host.OutputText(collision);
    }
    std::unique_ptr<CompileRunner> runner = MakeCompileRunner(context);
    if (!RunPlan(host, context.state, plan, *runner, stop)) {
        return 0;
    }
    int errors = static_cast<int>(plan.Collisions().size()) + runner->Errors();
    int warnings = runner->Warnings();
    ClearGroupFlags(host, files);

    // An image is linked after a due source and when the configuration asks for it; otherwise
    // the image and its conversions are checked against their files and command lines.
    const bool linkModified = IntAttribute(configuration, key::kLinkModified) != 0;
    const LinkDue linkDue = plan.LinkNeeded() || linkModified
                                ? LinkDue::Link
                                : LinkStepDue(context, plan.LinkInputs(), plan.InputTimes());
    UpdateCompileDatabase(context, linkDue);
    int result = 1;
    if (linkDue != LinkDue::Nothing) {
        std::string buffer(kToolBufferSize, '\0');
        result = LinkProject(context, errors, warnings, plan.LinkInputs(), buffer.data(),
                             kToolBufferSize, linkDue == LinkDue::Link);
    }
    WriteBackConfigurationFlags(host, configuration, modified, result, plan.AnyOwnFlag());
    return result;
}
