// Compiles side by side, shown one after the other. Up to jobs compiles run at once through the
// context's tools; each compile's progress line and "BfC" commands happen when it is handed over,
// before it waits for its turn, and what follows its tool (FinishCompile) once the compile that
// took its place has started. What every step prints is held back until the
// steps before it have been shown, so that the output window reads exactly as that of the runner
// that compiles one file after the other.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "builder/compile_runner.h"

class ParallelRunner final : public CompileRunner {
public:
    // context.tools must be set; jobs is at least 1.
    ParallelRunner(BuildContext& context, int jobs);

    // Prepares the compile, waits until fewer than jobs compiles run, then starts it.
    void Compile(const char* sectionName, ProjectElement* file) override;
    void ShowUncompiled(ProjectElement* file) override;
    void Then(std::function<void()> step) override;
    void Finish() override;

    int Errors() const override { return errors_; }
    int Warnings() const override { return warnings_; }

private:
    struct Step {
        std::function<void()> run;  // a step without a tool
        bool compile = false;
        bool prepared = false;  // there was a tool to run
        bool ended = false;
        std::vector<std::string> printed;  // the progress line and the "BfC" commands' output
        std::string source;
        const char* sectionName = nullptr;
        ProjectElement* file = nullptr;
        std::chrono::steady_clock::time_point started;
        int exitCode = 0;
        std::string output;
    };

    void WaitForOne();
    void FinishEnded();
    void ShowReady();
    void Show(Step& step);

    BuildContext& context_;
    std::size_t jobs_;
    std::deque<Step> steps_;
    std::map<int, Step*> running_;
    std::vector<Step*> ending_;  // ended, FinishCompile still to run
    int errors_ = 0;
    int warnings_ = 0;
};
