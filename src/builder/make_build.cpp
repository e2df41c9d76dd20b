/*
 * Hands the build over to the toolchain folder's make.exe, run in the project folder. MakeBuild
 * first checks that a Makefile is configured and that the program exists, then runs the targets
 * and filters the captured output of "all". Its result of 1 means that make was started on the
 * build, not that the build had no errors; those appear only in the printed result line.
 */
#include "builder/make_build.h"

#include <cstdio>

#include "builder/tool_runner.h"
#include "config/settings_keys.h"

int MakeBuild(BuildContext& context, int rebuild, const ProjectElement* configuration) {
    const BuildConfig& model = context.model;
    HostServices& host = context.host;
    const char* makefile =
        configuration != nullptr ? configuration->GetAttribute(key::kMakefile) : nullptr;
    if (makefile == nullptr || *makefile == '\0') {
        host.OutputText("No Makefile exist, Please check you config!!!\r\n");
        return 0;
    }
    std::string folder = model.GetProjectFolder();
    std::string make = model.toolchainFolder + "\\make.exe";
    if (!context.disk.IsFile(make)) {
        char text[600];
        std::snprintf(text, sizeof text, "请拷贝make工具到VEXA GCC工具链目录%s下",
                      model.toolchainFolder.c_str());
        host.ShowMessage(text);
        return 0;
    }
    if (rebuild != 0) {
        // Printed as it comes, so messages from "clean" do not enter the counts below.
        host.OutputText(RunPipedProcess(context, make, "clean", folder));
    }
    std::string output = RunPipedProcess(context, make, "all", folder);
    ToolOutput filtered =
        FilterToolOutput(context, output.c_str(), static_cast<int>(output.size()));
    host.OutputText(filtered.text);
    char result[128];
    std::snprintf(result, sizeof result, "\r\nResult: %d Error(s),%d Warning(s).\r\n",
                  filtered.errors, filtered.warnings);
    host.OutputText(result);
    return 1;
}
