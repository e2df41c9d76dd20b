/*
 * Fills the debugger's launch record from the current configuration, in a fixed order: debug type,
 * simulator options, hardware options, driver, program file, server options. Each stored value is
 * parsed by a reader from the debug options and its field count checked before anything is copied.
 * Some results go into the record itself, others into the interface block in the shared state,
 * which the record points to.
 */
#include "debug/debug_parameters.h"

#include "config/attribute_values.h"
#include "config/output_names.h"
#include "config/settings_keys.h"
#include "config/text_scan.h"
#include "debug/debug_options.h"
#include "debug/fixed_text.h"

namespace {

constexpr const char* kNoDebugInformation =
    "工程配置输出页面未选中生成调试信息\n"
    "请确保编译参数中添加了生成调试信息选项，否则调试不能正确关联源码等调试操作";

// Counts the call; true for the first one of the process.
bool CountCall(DebugState& state) {
    const bool first = state.parameterCalls == 0;
    // Stopping at the maximum keeps the counter from wrapping to 0, which would make a later call
    // look like the first.
    if (state.parameterCalls != UINT32_MAX) {
        ++state.parameterCalls;
    }
    return first;
}

// The warning for an image without debug information that the debugger is told to load.
void WarnWithoutDebugInformation(HostServices& host, const ProjectElement& output,
                                 const HardwareOptions& hardware) {
    const char* debugInfo = output.GetAttribute(key::kDebugInfo);
    // A missing attribute gives no warning; only a stored value that reads as 0 does.
    if (debugInfo != nullptr && TextToInt(debugInfo) == 0 && hardware.alwaysLoad != 0) {
        host.ShowMessage(kNoDebugInformation);
    }
}

}  // namespace

int FillDebugParameters(const BuildConfig& model, HostServices& host, DebugState& state,
                        void* recordAddress) {
    // Counted before any check, so a call that fails early still uses up the first one.
    const bool firstCall = CountCall(state);
    auto* record = static_cast<DebugLaunchRecord*>(recordAddress);
    const ProjectElement* configuration =
        record != nullptr ? model.GetCurrentConfiguration() : nullptr;
    if (configuration == nullptr) {
        return 0;
    }
    const ProjectElement* debug = configuration->FindChild(element::kDebug);
    const ProjectElement* output = configuration->FindChild(element::kOutput);
    if (debug == nullptr || output == nullptr) {
        return 0;
    }
    DebugInterfaceBlock& block = state.block;
    // The record borrows this block, so state must outlive the debugger's use of the record.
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
        // An empty value is accepted and gives zeros and an empty script; any other text needs all
        // three fields.
        if (ReadSimulatorOptions(stored, simulator) < 3 && *stored != '\0') {
            return 0;
        }
        record->simRunToMain = simulator.runToMain;
        record->simAlwaysLoad = simulator.alwaysLoad;
        CopyToField(block.script, simulator.script);
    }

    const char* storedHardware = debug->GetAttribute(key::kHardware);
    HardwareOptions hardware;
    // Needed in simulator mode too: an unusable hardware value ends the call with 0 there as well.
    if (storedHardware == nullptr || ReadHardwareOptions(storedHardware, hardware) < 4) {
        return 0;
    }
    if (!firstCall) {
        WarnWithoutDebugInformation(host, *output, hardware);
    }
    record->hwRunToMain = hardware.runToMain;
    record->hwAlwaysLoad = hardware.alwaysLoad;
    block.download = hardware.download;
    // Both modes share one script field, so without this test the hardware script would replace
    // the simulator's.
    if (record->simulator == 0) {
        CopyToField(block.script, hardware.script);
    }

    const char* storedDriver = debug->GetAttribute(key::kDriver);
    LaunchDriver driver;
    // The path is the third field, so "(),<>", which reads as one field, ends the call here.
    if (storedDriver == nullptr || ReadLaunchDriver(storedDriver, driver) < 3) {
        return 0;
    }
    CopyToField(record->driverPath, driver.path);
    CopyToField(block.driverKind, driver.kind);

    CopyToField(record->programFile, ProgramFileOf(AttributeText(output, key::kOutName),
                                                   model.activeConfiguration, model.projectName));

    // Options of another configuration must not reach this one's debugger.
    CopyToField(block.serverOptions, AttributeText(debug, key::kServerOptions));
    return 1;
}
