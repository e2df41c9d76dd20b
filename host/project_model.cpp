#include "project_model.h"

#include <string>

#include "config/header_map.h"
#include "config/project_events.h"
#include "console.h"
#include "project_tree.h"
#include "toolchain/toolchain_setup.h"

bool OpenProjectModel(const CommandContext& context, BuildConfig& model, platform::FileSystem& disk,
                      std::string_view unmade) {
    if (context.hostInfo == nullptr || SetupToolchain(model, context.hostInfo) == 0) {
        PrintWarning("the toolchain cannot be used, so there are " + std::string(unmade));
        return false;
    }
    HeaderMap headers;
    OpenActiveConfiguration(model, disk, headers, context.root,
                            AttributeText(context.root, kActiveAttribute).c_str(), true);
    if (model.GetCurrentConfiguration() == nullptr) {
        PrintWarning("the project has no active configuration");
        return false;
    }
    return true;
}
