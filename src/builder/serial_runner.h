// Compiles one after the other through the host's RunCommand: each step runs, and is shown, when
// it is given.
#pragma once

#include <string>

#include "builder/compile_runner.h"

class SerialRunner final : public CompileRunner {
public:
    explicit SerialRunner(BuildContext& context);

    void Compile(const char* sectionName, ProjectElement* file) override;
    void ShowUncompiled(ProjectElement* file) override;
    void Then(std::function<void()> step) override { step(); }
    void Finish() override {}

    int Errors() const override { return errors_; }
    int Warnings() const override { return warnings_; }

private:
    void Show(int exitCode, const std::string& source, bool readDependencies);

    BuildContext& context_;
    // The tool's output of the compile that runs.
    std::string buffer_;
    int errors_ = 0;
    int warnings_ = 0;
};
