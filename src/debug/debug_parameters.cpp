// GetDebugParameters fills the host's record step by step and stops at the first value it cannot
// use; what it wrote before stays written.
#include "debug/debug_parameters.h"

#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "debug/debug_options.h"
#include "debug/debug_state.h"
#include "debug/fixed_text.h"
#include "platform/platform.h"
#include "plugin/application.h"
#include "plugin/entries.h"

namespace {

constexpr const char* kNoDebugInformation =
    "工程配置输出页面未选中生成调试信息\n"
    "请确保编译参数中添加了生成调试信息选项，否则调试不能正确关联源码等调试操作";

// Counts the call; true for the first one of the process.
bool CountCall() {
    const bool first = g_debugParameterCalls == 0;
    if (g_debugParameterCalls != UINT32_MAX) {
        ++g_debugParameterCalls;
    }
    return first;
}

// The warning for an image without debug information that the debugger is told to load.
void WarnWithoutDebugInformation(const ProjectElement& output, const HardwareOptions& hardware) {
    const char* debugInfo = output.GetAttribute(key::kDebugInfo);
    if (debugInfo != nullptr && TextToInt(debugInfo) == 0 && hardware.alwaysLoad != 0) {
        platform::ShowMessageBox(TheApp().config.hostWindow, kNoDebugInformation, kMessageCaption,
                                 platform::kMbOk);
    }
}

}  // namespace

std::string ProgramFileFor(std::string_view outName, std::string_view configurationName,
                           std::string_view projectName) {
    int flag = 0;
    char first = 0;
    if (ScanText(outName, "%d,%c", &flag, &first) == 2) {
        return std::string(outName.substr(outName.find(',') + 1)) + ".elf";
    }
    return ".\\" + std::string(configurationName) + "\\" + std::string(projectName) + ".elf";
}

int GetDebugParameters(void* recordAddress) {
    const bool firstCall = CountCall();
    auto* record = static_cast<DebugLaunchRecord*>(recordAddress);
    BuildConfig& config = TheApp().config;
    ProjectElement* configuration = record != nullptr ? config.GetCurrentConfiguration() : nullptr;
    if (configuration == nullptr) {
        return 0;
    }
    const ProjectElement* debug = configuration->FindChild(element::kDebug);
    const ProjectElement* output = configuration->FindChild(element::kOutput);
    if (debug == nullptr || output == nullptr) {
        return 0;
    }
    DebugInterfaceBlock& block = g_debugInterfaceBlock;
    record->interfaceBlock = &block;
    int debugType = 0;
    debug->GetAttributeInt(key::kDebugType, &debugType);
    record->simulator = debugType == 0 ? 1 : 0;

    if (record->simulator == 1) {
        const char* stored = debug->GetAttribute(key::kSimulator);
        if (stored == nullptr) {
            return 0;
        }
        SimulatorOptions simulator;
        if (ReadSimulatorOptions(stored, simulator) < 3 && *stored != '\0') {
            return 0;
        }
        record->simRunToMain = simulator.runToMain;
        record->simAlwaysLoad = simulator.alwaysLoad;
        CopyToField(block.script, simulator.script);
    }

    const char* storedHardware = debug->GetAttribute(key::kHardware);
    HardwareOptions hardware;
    if (storedHardware == nullptr || ReadHardwareOptions(storedHardware, hardware) < 4) {
        return 0;
    }
    if (!firstCall) {
        WarnWithoutDebugInformation(*output, hardware);
    }
    record->hwRunToMain = hardware.runToMain;
    record->hwAlwaysLoad = hardware.alwaysLoad;
    block.download = hardware.download;
    if (record->simulator == 0) {
        CopyToField(block.script, hardware.script);
    }

    const char* storedDriver = debug->GetAttribute(key::kDriver);
    LaunchDriver driver;
    if (storedDriver == nullptr || ReadLaunchDriver(storedDriver, driver) < 3) {
        return 0;
    }
    CopyToField(record->driverPath, driver.path);
    CopyToField(block.driverKind, driver.kind);

    const char* outName = output->GetAttribute(key::kOutName);
    CopyToField(record->programFile,
                ProgramFileFor(outName != nullptr ? outName : "", config.activeConfiguration,
                               config.projectName));

    // Options of another configuration must not reach this one's debugger.
    const char* options = debug->GetAttribute(key::kServerOptions);
    CopyToField(block.serverOptions, options != nullptr ? options : "");
    return 1;
}
