#include "toolchain/toolchain_setup.h"

#include <cstring>

#include "config/attribute_values.h"
#include "config/device_values.h"
#include "config/text_case.h"
#include "platform/path_parts.h"
#include "platform/platform.h"
#include "toolchain/tool_environment.h"
#include "toolchain/tool_names.h"
#include "toolchain/toolchain_record.h"

namespace {

// The file name of the project without its extension; "unknown" when it has none.
std::string ProjectNameOf(std::string_view projectFile) {
    if (platform::ExtensionOf(projectFile).empty()) {
        return "unknown";
    }
    return std::string(platform::StemOf(projectFile));
}

// The first candidate folder that holds the compiler, resolved against the host folder.
std::string FindToolFolder(const std::string& candidates, const std::string& hostFolder) {
    std::string found;
    // kCompilerName is a bare file name, so a candidate is tested by making it the current folder.
    // The host folder is restored after each test; otherwise a relative candidate would be taken
    // from the one before it.
    for (const std::string& candidate : SplitText(candidates, "?")) {
        if (!platform::SetCurrentFolder(candidate)) {
            continue;
        }
        if (platform::IsFile(kCompilerName)) {
            // The host folder must be current again before FullPath, or a relative candidate would
            // be resolved from inside itself.
            platform::SetCurrentFolder(hostFolder);
            found = platform::FullPath(candidate);
            break;
        }
        platform::SetCurrentFolder(hostFolder);
    }
    platform::SetCurrentFolder(hostFolder);
    return found;
}

}  // namespace

int SetupToolchain(BuildConfig& model, const HostInfo* info) {
    if (info == nullptr) {
        return 0;
    }
    model.hostWindow = info->window;
    model.projectFile = TextOrEmpty(info->projectFile);
    model.projectName = ProjectNameOf(model.projectFile);
    model.hostFolder = TextOrEmpty(info->hostFolder);
    platform::SetCurrentFolder(model.hostFolder);
    if (info->device != nullptr) {
        model.device = CopyDevice(*info->device);
    }
    if (info->optionBlock != nullptr) {
        std::memcpy(model.optionBlock.data(), info->optionBlock, model.optionBlock.size());
    }
    if (info->clock != nullptr) {
        model.clock = *info->clock;
    }
    if (info->toolchainBlock == nullptr) {
        return 0;
    }

    ToolchainRecord record =
        ReadToolchainRecord(std::string(TextOrEmpty(info->toolchainName)),
                            model.hostFolder + kToolchainStore, kToolchainStoreKey);
    model.toolchainFolder = FindToolFolder(record.binFolders, model.hostFolder);
    if (model.toolchainFolder.empty()) {
        // The two parts are joined as they stand, so the host folder must end in a separator; the
        // store's path relies on the same.
        model.toolchainFolder = model.hostFolder + kBundledToolchainFolder;
    }

    model.configurations.clear();
    model.files.clear();

    model.compilerPath = model.toolchainFolder + "\\" + kCompilerName;
    model.assemblerPath = model.toolchainFolder + "\\" + kAssemblerName;
    model.linkerPath = model.toolchainFolder + "\\" + kLinkerName;
    model.archiverPath = model.toolchainFolder + "\\" + kArchiverName;
    // The archiver is not part of this test: its path is set, but its absence does not make the
    // toolchain unusable.
    if (!platform::IsFile(model.compilerPath) || !platform::IsFile(model.assemblerPath) ||
        !platform::IsFile(model.linkerPath)) {
        model.toolchainPresent = 0;
        return 0;
    }
    model.toolchainPresent = 1;
    PrepareToolEnvironment(model.toolchainFolder);
    if (info->device != nullptr && info->device->name != nullptr) {
        model.mcuName = ToLowerCase(info->device->name);
    }
    return 1;
}

// With the toolchain in "C:\t\bin" the list starts
// "C:\t\bin\..\mcore-elf\include|C:\t\bin\..\include|"; a record with "inc1?inc2" then adds
// "inc1|inc2|".
std::string GetSystemIncludeFolders(const BuildConfig& model, const std::string& toolchainName) {
    std::string folders = model.toolchainFolder + "\\..\\mcore-elf\\include|";
    folders += model.toolchainFolder + "\\..\\include|";
    ToolchainRecord record =
        ReadToolchainRecord(toolchainName, model.hostFolder + kToolchainStore, "Avrgcc");
    for (const std::string& folder : SplitText(record.includeFolders, "?")) {
        folders += folder + "|";
    }
    return folders;
}
