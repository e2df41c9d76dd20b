#include "builder/serial_runner.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "builder/build_summary.h"
#include "builder/compile_output.h"
#include "builder/compile_step.h"
#include "config/attribute_values.h"
#include "config/settings_keys.h"

SerialRunner::SerialRunner(BuildContext& context)
    : context_(context), buffer_(kToolBufferSize, '\0') {}

void SerialRunner::Compile(const char* sectionName, ProjectElement* file) {
    const std::string source(AttributeText(file, key::kRelativePath));
    const auto started = std::chrono::steady_clock::now();
    const int exitCode =
        CompileSourceFile(context_, sectionName, file, buffer_.data(), kToolBufferSize);
    context_.state.compileTimes.push_back({source, SecondsSince(started)});
    FinishCompile(context_, sectionName, file, source, exitCode);
    // The dependency file of the compile was read as it ended.
    Show(exitCode, source, false);
}

void SerialRunner::ShowUncompiled(ProjectElement* file) {
    Show(0, std::string(AttributeText(file, key::kRelativePath)), true);
}

void SerialRunner::Show(int exitCode, const std::string& source, bool readDependencies) {
    ShownCompile shown =
        ShowCompileOutput(context_, buffer_.c_str(), exitCode, source, readDependencies);
    errors_ += shown.errors;
    warnings_ += shown.warnings;
    // Every reader of the buffer stops at its first zero, so clearing what the last tool wrote
    // empties it.
    std::fill_n(buffer_.begin(), std::strlen(buffer_.c_str()), '\0');
}
