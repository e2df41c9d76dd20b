#include "builder/arm_example.h"

#include <gtest/gtest.h>

#include "builder/e2e_project.h"
#include "platform/platform.h"

ArmExample::ArmExample() : folder_(runner_.Folder().Inside("cortex-m3")) {
    CopyTree(ExamplesFolder() + "\\cortex-m3", folder_);
}

LodestarResult ArmExample::Run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> all = options;
    all.push_back(platform::NativePath(Project()));
    all.insert(all.end(), arguments.begin(), arguments.end());
    return runner_.RunRaw(all);
}

void ArmExample::Set(const std::string& target, const std::string& key,
                     const std::string& value) const {
    LodestarResult result = Run({"set", target, key, value});
    EXPECT_EQ(result.status, 0) << target << " " << key << "\n" << result;
}

ArmToolRun RunArmTool(const std::string& tool, const std::vector<std::string>& arguments) {
    std::string line = platform::QuoteArgument("arm-none-eabi-" + tool);
    for (const std::string& argument : arguments) {
        line += " " + platform::QuoteArgument(argument);
    }
    platform::ProcessResult run = platform::RunCaptured(line, "", 1 << 24);
    EXPECT_TRUE(run.started) << line;
    return {run.started ? static_cast<int>(run.exitCode) : -1, run.output};
}
