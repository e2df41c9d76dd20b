// The build's entries: build or rebuild, compile one file, stop, remove the outputs.
#include "builder/compile_step.h"
#include "builder/output_removal.h"
#include "builder/project_build.h"
#include "plugin/application.h"
#include "plugin/entries.h"

int BuildProject(int rebuild) {
    BuildContext context = TheApp().Build();
    return RunProjectBuild(context, rebuild, g_bStopBuild);
}

int CompileFile(ProjectElement* file) {
    BuildContext context = TheApp().Build();
    return CompileSingleFile(context, file);
}

void StopBuild() {
    g_bStopBuild = 1;
}

void RemoveOutputs() {
    BuildContext context = TheApp().Build();
    RemoveBuildOutputs(context);
}
