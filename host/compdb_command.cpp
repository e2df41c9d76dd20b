// compdb: the compile database that the project's builds write, printed without building, as
// ninja -t compdb prints it. The model is set up from the project as the plug-in sets up its own,
// by the same code, so the command lines are the build's.
#include "builder/build_paths.h"
#include "builder/compile_database.h"
#include "commands.h"
#include "console.h"
#include "project_model.h"

int PrintCompileDatabase(CommandContext& context) {
    BuildConfig model;
    platform::RealFileSystem disk;
    if (!OpenProjectModel(context, model, disk, "no command lines to show")) {
        return 1;
    }
    PrintText(
        CompileDatabaseText(CompileDatabaseOf(CompileCommandsOf(model, BuildPathsOf(model)))));
    return 0;
}
