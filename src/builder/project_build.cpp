#include "builder/project_build.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "builder/build_jobs.h"
#include "builder/compile_database.h"
#include "builder/compile_output.h"
#include "builder/compile_queue.h"
#include "builder/compile_step.h"
#include "builder/file_inclusion.h"
#include "builder/link_due.h"
#include "builder/link_step.h"
#include "builder/make_build.h"
#include "builder/needs_compile.h"
#include "builder/output_paths.h"
#include "builder/output_removal.h"
#include "builder/tool_runner.h"
#include "config/attribute_values.h"
#include "config/file_types.h"
#include "config/project_paths.h"
#include "config/settings_keys.h"
#include "config/text_case.h"
#include "platform/platform.h"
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

// The file's own modified flag, or the first one set on the groups above it.
int OwnFlag(const ProjectElement* file, const char* flag) {
    int own = IntAttribute(file, flag);
    for (const ProjectElement* e = file->parent;
         own == 0 && e != nullptr && e->name.Equals(element::kGroup); e = e->parent) {
        own = IntAttribute(e, flag);
    }
    return own;
}

// One error line for each source whose object another source of the build writes too: the second
// compile would overwrite the first one's object, and the link would miss it. Names are compared
// without regard to case, as the file system does. The count of such lines.
int ReportObjectCollisions(BuildContext& context, const ElementList& files,
                           FileInclusion& inclusion, const std::string& outputFolder) {
    std::map<std::string, const ProjectElement*> owners;
    int collisions = 0;
    for (const ProjectElement* file : files) {
        if (!inclusion.Included(file) || !IsSourceType(IntAttribute(file, key::kFileType))) {
            continue;
        }
        std::string object = ObjectPathIn(outputFolder, file);
        auto [owner, added] = owners.emplace(ToLowerCase(object), file);
        if (!added) {
            context.host.OutputText(
                "error: " + std::string(AttributeText(owner->second, key::kRelativePath)) +
                " and " + std::string(AttributeText(file, key::kRelativePath)) +
                " are both compiled into " + object + "; give one of them another name\r\n");
            ++collisions;
        }
    }
    return collisions;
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
    int configurationC = 0;
    int configurationAsm = 0;
    if (configuration != nullptr) {
        configurationC = IntAttribute(configuration, key::kCModified);
        configurationAsm = IntAttribute(configuration, key::kAsmModified);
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

    std::string buffer(kToolBufferSize, '\0');
    int errors = 0;
    int warnings = 0;
    bool linkNeeded = false;
    bool anyOwnFlag = false;
    std::vector<std::string> linkInputs;
    const char* name = configuration->GetAttribute(key::kName);
    std::vector<char> banner(model.projectName.size() + 256 + (name ? std::strlen(name) : 0));
    std::snprintf(banner.data(), banner.size(),
                  "---------- Build Project: %s, Target: %s ----------\r\n",
                  model.projectName.c_str(), name != nullptr ? name : "");
    host.OutputText(banner.data());
    if (!makefileRefusal.empty()) {
        host.OutputText(makefileRefusal + "\r\n");
    }
    RunUserCommands(context, configuration, key::kBeforeBuild);

    // The list may not change while the build runs; the entries it calls do not touch it.
    const ElementList files = model.files;
    context.state.compileTimes.clear();
    // What every file's checks and link list read, found once.
    FileInclusion inclusion;
    const std::string& outputFolder = context.paths->outputFolder;
    const CheckFolders checkFolders = CheckFoldersOf(*context.paths);
    context.state.commands.Open(context.disk, checkFolders.objects);
    // What the image is checked against when nothing else asks for a link.
    LinkInputTimes inputTimes;
    errors += ReportObjectCollisions(context, files, inclusion, outputFolder);
    // Several compiles at once when asked for; their output is shown as one after the other.
    std::optional<CompileQueue> queue;
    const int jobs = BuildJobs();
    if (jobs > 1 && context.tools != nullptr) {
        queue.emplace(context, jobs);
    }
    for (ProjectElement* file : files) {
        if (stop != 0) {
            // No tool starts any more; those that run finish and are shown.
            if (queue) {
                queue->Finish();
            }
            return 0;
        }
        if (!inclusion.Included(file)) {
            continue;
        }
        int type = IntAttribute(file, key::kFileType);
        if (type == kFileLibrary || type == kFileObject) {
            linkInputs.emplace_back(AttributeText(file, key::kRelativePath));
            inputTimes.Add(context.disk.LastWriteTime(
                JoinProjectPath(checkFolders.project, linkInputs.back())));
            continue;
        }
        if (!IsSourceType(type)) {
            continue;
        }
        const char* flag = type == kFileAssembler ? key::kAsmModified : key::kCModified;
        int needs = rebuild != 0 ? 0 : NeedsCompile(context, file, checkFolders);
        int own = OwnFlag(file, flag);
        anyOwnFlag = anyOwnFlag || own != 0;
        int sameKind = type == kFileAssembler ? configurationAsm : configurationC;
        const char* section = type == kFileAssembler ? element::kAssembler : element::kC;
        // A command line that did not make the object is asked for only when nothing else
        // compiles the file: it costs building the command line.
        const bool compile = needs != 0 || rebuild != 0 || own != 0 || sameKind != 0 ||
                             CompileCommandChanged(context, section, file, checkFolders) != 0;
        if (compile || configurationC != 0 || configurationAsm != 0) {
            linkNeeded = true;
            if (queue && compile) {
                queue->Compile(section, file);
            } else if (queue) {
                queue->Then([&context, &errors, &warnings] {
                    ToolOutput shown = FilterToolOutput(context, "", 0);
                    context.host.OutputText(shown.text);
                    errors += shown.errors;
                    warnings += shown.warnings;
                });
            } else {
                int exitCode = 0;
                const std::string source(AttributeText(file, key::kRelativePath));
                if (compile) {
                    const auto started = std::chrono::steady_clock::now();
                    exitCode =
                        CompileSourceFile(context, section, file, buffer.data(), kToolBufferSize);
                    context.state.compileTimes.push_back({source, SecondsSince(started)});
                    FinishCompile(context, section, file, source, exitCode);
                }
                // The dependency file of a compile was read as it ended.
                ShownCompile compiled =
                    ShowCompileOutput(context, buffer.c_str(), exitCode, source, !compile);
                errors += compiled.errors;
                warnings += compiled.warnings;
            }
        } else {
            inputTimes.Add(context.disk.LastWriteTime(ObjectPathIn(checkFolders.objects, file)));
        }
        // A flag that reads "0" already is left as it is: the copy would change nothing.
        auto clearFlag = [&host, file, flag] {
            if (!HasValue(file, flag, "0")) {
                ChangeThroughCopy(host, file,
                                  [&](ProjectElement& copy) { copy.SetAttributeInt(flag, 0); });
            }
        };
        if (queue) {
            queue->Then(clearFlag);
        } else {
            clearFlag();
        }
        linkInputs.push_back(ObjectPathIn(outputFolder, file));
        // Every reader of the buffer stops at its first zero, so clearing what the last tool
        // wrote empties it.
        std::fill_n(buffer.begin(), std::strlen(buffer.c_str()), '\0');
    }
    if (queue) {
        queue->Finish();
        errors += queue->Errors();
        warnings += queue->Warnings();
    }
    if (stop != 0) {
        return 0;
    }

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

    // An image is linked after a due source and when the configuration asks for it; otherwise
    // the image and its conversions are checked against their files and command lines.
    const bool linkModified = IntAttribute(configuration, key::kLinkModified) != 0;
    const LinkDue linkDue =
        linkNeeded || linkModified ? LinkDue::Link : LinkStepDue(context, linkInputs, inputTimes);
    // The language servers' view of the sources, after a build that ran a tool or when there is
    // none yet: a build that starts no tool saw nothing change that a command line holds.
    if (linkDue != LinkDue::Nothing ||
        !context.disk.Exists(checkFolders.objects + kCompileDatabaseName)) {
        const std::string databaseRefusal =
            WriteCompileDatabase(context, CompileCommandsOf(context.model, PathsOf(context)));
        if (!databaseRefusal.empty()) {
            host.OutputText(databaseRefusal + "\r\n");
        }
    }
    int result = 1;
    if (linkDue != LinkDue::Nothing) {
        result = LinkProject(context, errors, warnings, linkInputs, buffer.data(), kToolBufferSize,
                             linkDue == LinkDue::Link);
    }
    ChangeThroughCopy(host, configuration, [&](ProjectElement& copy) {
        copy.SetAttributeInt(key::kAsmModified, 0);
        copy.SetAttributeInt(key::kCModified, 0);
        copy.SetAttributeInt(key::kLinkModified, result == 1 ? 0 : 1);
    });
    if (configurationAsm != 0 || configurationC != 0 || result == 0 || anyOwnFlag) {
        host.UpdateElement(configuration, configuration);
    }
    return result;
}
