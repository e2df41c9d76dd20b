// The configure and program operations of a registered driver, which the debug configurator
// SVexa.dll (beside the host) carries out through its export ConfigXDI. The hardware debugging
// panel calls this for its two buttons.
#pragma once

#include <string>
#include <string_view>

#include "config/build_config.h"
#include "document/project_element.h"
#include "interface/xdi_settings_block.h"

struct DriverOperation {
    int kind = -1;             // the driver's kind code
    int mode = kXdiConfigure;  // kXdiConfigure or kXdiProgram
    std::string driverPath;
    const ProjectElement* configuration = nullptr;  // for the byte order; null: flag 0
    void* hostWindow = nullptr;                     // the host's main window
    const DeviceRecord* device = nullptr;           // the host's current device, or null
};

// The project file's path with the configuration's name inserted before the extension of its
// file name: "Z:\p\demo.prj" and "Debug" give "Z:\p\demoDebug.prj"; a file name without a "."
// stays as it is.
std::string ProjectPathWithConfiguration(std::string_view projectFile,
                                         std::string_view configurationName);

// The byte-order flag of the block: 1 when the configuration's "Big_endian" is 0 or absent, 0 for
// big-endian targets and when there is no configuration.
int LittleEndianFlag(const ProjectElement* configuration);

// Fills the block for an operation: the driver's path, the server options, the operation's window
// and device, the project path (which must outlive the block) and the byte order.
void FillXdiSettingsBlock(XdiSettingsBlock& block, const DriverOperation& operation,
                          std::string_view serverOptions, const std::string& projectPath);

// What an operation came to.
enum class DriverOperationResult {
    Done,             // ConfigXDI ran, and its server options are the new "SrvOpt"
    NoConfigurator,   // SVexa.dll does not load or has no ConfigXDI
    OptionsTooLong,   // "SrvOpt" is longer than the block's field holds: ConfigXDI was not called
    ReturnedTooLong,  // ConfigXDI filled the whole field, without its terminating zero
};

// Loads SVexa.dll from the model's host folder and hands it the operation with "SrvOpt" of
// debugSection (the panel's working copy of "VEXA_Debug") and the project path of the active
// configuration; the server options that ConfigXDI gives back become the new "SrvOpt" there.
// Server options are never cut: unless the result is Done, "SrvOpt" is as it was.
DriverOperationResult RunDriverOperation(const BuildConfig& model, const DriverOperation& operation,
                                         ProjectElement& debugSection);
