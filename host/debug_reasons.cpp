#include "debug_reasons.h"

#include "config/settings_keys.h"
#include "debug/debug_options.h"
#include "project_tree.h"

namespace {

std::string Missing(const std::string& section, const char* key, const char* what) {
    return "config/" + section + " has no \"" + key + "\" (" + what + ")";
}

std::string Unreadable(const std::string& section, const char* key, const char* value,
                       const char* form) {
    return "config/" + section + " \"" + key + "\" is \"" + value +
           "\", which is not of the form " + form;
}

}  // namespace

std::string DebugParametersFailure(const ProjectElement& root) {
    const ProjectElement* configuration = ActiveConfiguration(root);
    if (configuration == nullptr) {
        return "the project has no active configuration";
    }
    const ProjectElement* debug = configuration->FindChild(element::kDebug);
    if (debug == nullptr) {
        return "the active configuration has no section " + std::string(element::kDebug);
    }
    if (configuration->FindChild(element::kOutput) == nullptr) {
        return "the active configuration has no section " + std::string(element::kOutput);
    }
    const std::string section = element::kDebug;
    int debugType = 0;
    debug->GetAttributeInt(key::kDebugType, &debugType);
    if (debugType == 0) {
        const char* stored = debug->GetAttribute(key::kSimulator);
        SimulatorOptions simulator;
        if (stored == nullptr) {
            return Missing(section, key::kSimulator, "the simulator's options");
        }
        if (ReadSimulatorOptions(stored, simulator) < 3 && *stored != '\0') {
            return Unreadable(section, key::kSimulator, stored, "\"RUN,LOAD,<SCRIPT>,<>\"");
        }
    }
    const char* hardware = debug->GetAttribute(key::kHardware);
    HardwareOptions options;
    if (hardware == nullptr) {
        return Missing(section, key::kHardware, "the hardware debugger's options");
    }
    if (ReadHardwareOptions(hardware, options) < 4) {
        return Unreadable(section, key::kHardware, hardware, "\"RUN,LOAD,DOWNLOAD,<SCRIPT>\"");
    }
    const char* driver = debug->GetAttribute(key::kDriver);
    LaunchDriver launch;
    if (driver == nullptr) {
        return Missing(section, key::kDriver, "the debug driver");
    }
    if (ReadLaunchDriver(driver, launch) < 3) {
        return std::string("config/") + element::kDebug + " \"" + key::kDriver + "\" is \"" +
               driver +
               "\", which names no debug driver: choose one on the debug page, or set it as "
               "\"(KIND N),<DRIVER>\" ('(RDI 0),<C:\\drivers\\rdi.dll>')";
    }
    return {};
}
