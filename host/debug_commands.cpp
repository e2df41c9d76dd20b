// debug-params: the launch parameters that the debugger would ask for (slot 10), every field of
// the launch record and of the plug-in's interface block, one "name: value" a line.
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "commands.h"
#include "console.h"
#include "debug_reasons.h"
#include "interface/debug_launch_record.h"

namespace {

// A text field up to its zero, never past its end.
template <std::size_t N>
std::string_view Text(const char (&field)[N]) {
    const void* zero = std::memchr(field, '\0', N);
    return std::string_view(field, zero != nullptr ? static_cast<const char*>(zero) - field : N);
}

void Print(const char* name, std::string_view value) {
    PrintLine(std::string(name) + ": " + std::string(value));
}

void Print(const char* name, std::int32_t value) {
    Print(name, std::to_string(value));
}

void PrintEntry(const char* name, const void* entry) {
    Print(name, entry != nullptr ? "set" : "null");
}

void PrintBlock(const DebugInterfaceBlock& block) {
    PrintEntry("block.setDriverPath", reinterpret_cast<const void*>(block.setDriverPath));
    PrintEntry("block.setAppPath", reinterpret_cast<const void*>(block.setAppPath));
    PrintEntry("block.setServerOptions", reinterpret_cast<const void*>(block.setServerOptions));
    Print("block.script", Text(block.script));
    Print("block.version", block.version);
    Print("block.driverKind", Text(block.driverKind));
    Print("block.serverOptions", Text(block.serverOptions));
    Print("block.download", block.download);
}

}  // namespace

int ShowDebugParameters(CommandContext& context) {
    if (context.plugin->GetDebugParameters == nullptr) {
        return ReportError("the plug-in has no debug parameters");
    }
    // The host's record starts out empty; the plug-in fills what the settings give.
    auto record = std::make_unique<DebugLaunchRecord>();
    const int result = context.plugin->GetDebugParameters(record.get());
    Print("result", result);
    Print("simulator", record->simulator);
    Print("reserved", record->reserved);
    Print("simAlwaysLoad", record->simAlwaysLoad);
    Print("simRunToMain", record->simRunToMain);
    Print("hwAlwaysLoad", record->hwAlwaysLoad);
    Print("hwRunToMain", record->hwRunToMain);
    Print("driverPath", Text(record->driverPath));
    Print("programFile", Text(record->programFile));
    PrintEntry("interfaceBlock", record->interfaceBlock);
    if (record->interfaceBlock != nullptr) {
        PrintBlock(*record->interfaceBlock);
    }
    if (result != 1) {
        const std::string why = DebugParametersFailure(*context.root);
        return ReportError("no debug parameters: " +
                               (why.empty() ? std::string("the plug-in gave no reason") : why),
                           1);
    }
    return 0;
}
