#include <cstdio>

#include "config/build_config.h"
#include "config/settings_keys.h"
#include "platform/platform.h"

int BuildConfig::MakeBuild(int rebuild, const ProjectElement* configuration) {
    const char* makefile =
        configuration != nullptr ? configuration->GetAttribute(key::kMakefile) : nullptr;
    if (makefile == nullptr || *makefile == '\0') {
        OutputText("No Makefile exist, Please check you config!!!\r\n");
        return 0;
    }
    std::size_t slash = projectFile.rfind('\\');
    std::string folder = slash == std::string::npos ? std::string() : projectFile.substr(0, slash);
    std::string make = toolchainFolder + "\\make.exe";
    if (!platform::IsFile(make)) {
        char text[600];
        std::snprintf(text, sizeof text, "请拷贝make工具到VEXA GCC工具链目录%s下",
                      toolchainFolder.c_str());
        ShowMessage(text);
        return 0;
    }
    if (rebuild != 0) {
        OutputText(RunPipedProcess(make, "clean", folder));
    }
    std::string output = RunPipedProcess(make, "all", folder);
    ToolOutput filtered = FilterToolOutput(output.c_str(), static_cast<int>(output.size()));
    OutputText(filtered.text);
    char result[128];
    std::snprintf(result, sizeof result, "\r\nResult: %d Error(s),%d Warning(s).\r\n",
                  filtered.errors, filtered.warnings);
    OutputText(result);
    return 1;
}
