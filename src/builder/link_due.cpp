#include "builder/link_due.h"

#include "builder/build_paths.h"
#include "builder/command_hash.h"
#include "builder/link_step.h"
#include "config/settings_keys.h"
#include "platform/path_parts.h"

LinkDue LinkStepDue(BuildContext& context, const std::vector<std::string>& inputs,
                    const LinkInputTimes& inputTimes) {
    const BuildConfig& model = context.model;
    const ProjectElement* configuration = model.GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    int type = 0;
    if (output != nullptr) {
        output->GetAttributeInt(key::kOutType, &type);
    }
    if (type != 1 && type != 2) {
        return LinkDue::Nothing;
    }
    const CommandLog& commands = context.state.commands;
    const BuildPaths& paths = PathsOf(context);
    const std::string& outputPath = paths.image;
    const std::string& folder = paths.objectFolder;
    const std::string name =
        std::string(platform::FileNameOf(outputPath)) + (type == 1 ? ".elf" : ".a");
    const std::optional<platform::FileTime> image = context.disk.LastWriteTime(folder + name);
    if (!image || inputTimes.missing || *image < inputTimes.newest ||
        !commands.Matches(name, CommandHash(LinkCommandFor(model, paths, inputs)), image)) {
        return LinkDue::Link;
    }
    if (type == 2) {
        return LinkDue::Nothing;
    }
    int kind = 0;
    output->GetAttributeInt(key::kOutHex, &kind);
    for (const ConversionRun& run : ConversionRunsOf(model, paths, kind)) {
        const std::optional<platform::FileTime> made =
            context.disk.LastWriteTime(folder + run.target);
        if (!made || *made < *image ||
            !commands.Matches(run.target, CommandHash(run.commandLine), made)) {
            return LinkDue::Conversion;
        }
    }
    return LinkDue::Nothing;
}
