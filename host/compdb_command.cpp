// compdb: the compile database that the project's builds write, printed without building, as
// ninja -t compdb prints it. The model is set up from the project as the plug-in sets up its own,
// by the same code, so the command lines are the build's.
#include "builder/compile_database.h"
#include "commands.h"
#include "config/header_map.h"
#include "config/project_events.h"
#include "console.h"
#include "project_tree.h"
#include "toolchain/toolchain_setup.h"

int PrintCompileDatabase(CommandContext& context) {
    BuildConfig model;
    if (context.hostInfo == nullptr || SetupToolchain(model, context.hostInfo) == 0) {
        return ReportError("the toolchain cannot be used, so there are no command lines to show",
                           1);
    }
    platform::RealFileSystem disk;
    HeaderMap headers;
    OpenActiveConfiguration(model, disk, headers, context.root,
                            AttributeText(context.root, kActiveAttribute).c_str(), true);
    if (model.GetCurrentConfiguration() == nullptr) {
        return ReportError("the project has no active configuration", 1);
    }
    PrintText(CompileDatabaseText(CompileDatabaseOf(model)));
    return 0;
}
