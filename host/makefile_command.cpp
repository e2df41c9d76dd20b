// makefile: the Makefile that the build writes for the active configuration ("OutMK"), with this
// machine's paths and tool names, so that the system's own make builds the project.
#include "commands.h"
#include "console.h"
#include "platform/platform.h"
#include "project_model.h"
#include "stored_path.h"
#include "toolchain/makefile_writer.h"

int WriteMakefileCommand(CommandContext& context) {
    std::string file = context.projectFolder + "\\Makefile";
    if (!context.arguments.empty()) {
        file = FullHostPath(context.arguments[0], context.startFolder);
        if (file.empty()) {
            return ReportError("the path of the Makefile is too long: " + context.arguments[0]);
        }
    }
    BuildConfig model;
    platform::RealFileSystem disk;
    if (!OpenProjectModel(context, model, disk, "no commands to write")) {
        return 1;
    }
    const platform::Result<void> written =
        WriteMakefile(model, disk, model.GetCurrentConfiguration(), MakefileForm::Native, file);
    if (!written) {
        // The writer's words name no file; the one written here may be the user's own.
        return ReportError(written.Why() + " (" + platform::NativePath(file) + ")", 1);
    }
    return 0;
}
