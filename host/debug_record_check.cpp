#include "debug_record_check.h"

#include "config/settings_keys.h"
#include "debug/debug_options.h"

std::optional<std::string> DebugRecordRefusal(std::string_view key, std::string_view value) {
    if (key == key::kSimulator) {
        SimulatorOptions options;
        if (!value.empty() && ReadSimulatorOptions(value, options) < 3) {
            return "sfSIM: \"RUN,LOAD,<SCRIPT>,<>\", RUN and LOAD 0 or 1 ('1,1,<>,<>')";
        }
    } else if (key == key::kHardware) {
        HardwareOptions options;
        if (ReadHardwareOptions(value, options) < 4) {
            return "hwSIM: \"RUN,LOAD,DOWNLOAD,<SCRIPT>\", each of the three 0 or 1 ('1,1,1,<>')";
        }
    } else if (key == key::kDriver) {
        LaunchDriver driver;
        if (value != kNoDriverChosen && ReadLaunchDriver(value, driver) < 3) {
            return std::string(
                       "Drv: \"(KIND N),<DRIVER>\" ('(RDI 0),<C:\\drivers\\rdi.dll>'), or "
                       "\"") +
                   kNoDriverChosen + "\" for none";
        }
    }
    return std::nullopt;
}
