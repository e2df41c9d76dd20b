// How the project build runs the compiles its plan asks for. The build hands the runner each
// source's steps in the file list's order: a compile, or the output of a due source that is not
// compiled, and steps without a tool of their own. Whether the compiles run one after the other
// or side by side, what every step prints reaches the output window in the order the steps were
// given, whole, and the counts are the same.
#pragma once

#include <functional>
#include <memory>

#include "builder/build_context.h"

class CompileRunner {
public:
    virtual ~CompileRunner() = default;

    // Compiles or assembles file with the section named sectionName; what follows its tool
    // (FinishCompile) happens as soon as the tool ends, and its output is shown in its turn.
    virtual void Compile(const char* sectionName, ProjectElement* file) = 0;
    // Shows, in its turn, the output of a due source that is not compiled: what the filter makes
    // of no output.
    virtual void ShowUncompiled(ProjectElement* file) = 0;
    // A step that runs no tool: it runs when every step before it has been shown.
    virtual void Then(std::function<void()> step) = 0;
    // Waits for every compile that runs and shows every step.
    virtual void Finish() = 0;

    // The counts of the output shown.
    virtual int Errors() const = 0;
    virtual int Warnings() const = 0;
};

// The runner that the environment asks for: several compiles at once through the context's tools
// when VEXA_BUILD_JOBS asks for more than one and there are tools to run them, else one after the
// other through the host.
std::unique_ptr<CompileRunner> MakeCompileRunner(BuildContext& context);
