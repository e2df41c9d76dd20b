// The ARM example project, examples/cortex-m3 (a Cortex-M3 image: start-up file in assembler,
// linker script with FLASH, RAM and EEPROM, initialised data, .bss, libgcc's 64-bit division and
// newlib), copied into a scratch folder and built there by the staged lodestar with the staged
// ARM toolchain, "Vexa GCC (ARM)"; and the machine's ARM cross tools, to check what it made.
#pragma once

#include <string>
#include <vector>

#include "host/lodestar_runner.h"

class ArmExample {
public:
    static constexpr const char* kToolchain = "Vexa GCC (ARM)";
    // The image, its conversions and its map, without extension.
    static constexpr const char* kOutput = "Debug\\cortex-m3";

    // The example in the scratch folder's folder "cortex-m3".
    ArmExample();

    // The project folder, host form, and a path in it.
    const std::string& Folder() const { return folder_; }
    std::string InProject(const std::string& relative) const { return folder_ + "\\" + relative; }
    // The project file, host form.
    std::string Project() const { return InProject("cortex-m3.prj"); }
    const ScratchFolder& Scratch() const { return runner_.Folder(); }

    // lodestar [options] PROJECT ARGS..., in the scratch folder.
    LodestarResult Run(const std::vector<std::string>& arguments) const;
    LodestarResult Build() const { return Run({"build"}); }
    void Set(const std::string& target, const std::string& key, const std::string& value) const;

    // Options put before the project on every run (--host-folder DIR).
    std::vector<std::string> options;

private:
    LodestarRunner runner_;
    std::string folder_;
};

struct ArmToolRun {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// arm-none-eabi-TOOL ARGUMENTS..., paths in the system's own spelling.
ArmToolRun RunArmTool(const std::string& tool, const std::vector<std::string>& arguments);
