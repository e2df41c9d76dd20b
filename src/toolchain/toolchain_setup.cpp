#include <cstring>

#include "config/build_config.h"
#include "config/text_case.h"
#include "platform/platform.h"
#include "toolchain/tool_environment.h"
#include "toolchain/tool_names.h"
#include "toolchain/toolchain_record.h"

namespace {

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

// The file name of the project without its extension; "unknown" when it has none.
std::string ProjectNameOf(const std::string& projectFile) {
    std::size_t slash = projectFile.rfind('\\');
    std::string name = slash == std::string::npos ? projectFile : projectFile.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return "unknown";
    }
    return name.substr(0, dot);
}

DeviceCopy CopyDevice(const DeviceRecord& record) {
    DeviceCopy copy;
    copy.vendor = TextOf(record.vendor);
    copy.name = TextOf(record.name);
    copy.value = record.value;
    if (record.properties != nullptr) {
        for (const char* const* entry = record.properties; *entry != nullptr; ++entry) {
            copy.properties.emplace_back(*entry);
        }
    }
    copy.value16 = record.value16;
    return copy;
}

// The first candidate folder that holds the compiler, resolved against the host folder.
std::string FindToolFolder(const std::string& candidates, const std::string& hostFolder) {
    std::string found;
    for (const std::string& candidate : SplitText(candidates, "?")) {
        if (!platform::SetCurrentFolder(candidate)) {
            continue;
        }
        if (platform::IsFile(kCompilerName)) {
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

int BuildConfig::SetupToolchain(const HostInfo* info) {
    if (info == nullptr) {
        return 0;
    }
    hostWindow = info->window;
    projectFile = TextOf(info->projectFile);
    projectName = ProjectNameOf(projectFile);
    hostFolder = TextOf(info->hostFolder);
    platform::SetCurrentFolder(hostFolder);
    if (info->device != nullptr) {
        device = CopyDevice(*info->device);
    }
    if (info->optionBlock != nullptr) {
        std::memcpy(optionBlock.data(), info->optionBlock, optionBlock.size());
    }
    if (info->clock != nullptr) {
        clock = *info->clock;
    }
    if (info->toolchainBlock == nullptr) {
        return 0;
    }

    ToolchainRecord record =
        ReadToolchainRecord(TextOf(info->toolchainName), hostFolder + kToolchainStore, "Vexagcc");
    toolchainFolder = FindToolFolder(record.binFolders, hostFolder);
    if (toolchainFolder.empty()) {
        toolchainFolder = hostFolder + kBundledToolchainFolder;
    }

    configurations.clear();
    files.clear();

    compilerPath = toolchainFolder + "\\" + kCompilerName;
    assemblerPath = toolchainFolder + "\\" + kAssemblerName;
    linkerPath = toolchainFolder + "\\" + kLinkerName;
    archiverPath = toolchainFolder + "\\" + kArchiverName;
    if (!platform::IsFile(compilerPath) || !platform::IsFile(assemblerPath) ||
        !platform::IsFile(linkerPath)) {
        toolchainPresent = 0;
        return 0;
    }
    toolchainPresent = 1;
    PrepareToolEnvironment(toolchainFolder);
    if (info->device != nullptr && info->device->name != nullptr) {
        mcuName = ToLowerCase(info->device->name);
    }
    return 1;
}

std::string BuildConfig::GetSystemIncludeFolders(const std::string& toolchainName) const {
    std::string folders = toolchainFolder + "\\..\\mcore-elf\\include|";
    folders += toolchainFolder + "\\..\\include|";
    ToolchainRecord record =
        ReadToolchainRecord(toolchainName, hostFolder + kToolchainStore, "Avrgcc");
    for (const std::string& folder : SplitText(record.includeFolders, "?")) {
        folders += folder + "|";
    }
    return folders;
}
