// Compiles side by side, shown one after the other. The project build hands the queue each
// file's step in the file list's order: a compile, or a step without a tool of its own. Up to
// jobs compiles run at once through the context's tools; each compile's progress line and "BfC"
// commands happen when it starts, and what follows its tool (FinishCompile) when it ends. What
// every step prints reaches the output window in the order the steps were given, whole, exactly as
// a build that compiles one file after the other prints it, and the counts are the same.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "builder/build_context.h"

class CompileQueue {
public:
    // context.tools must be set; jobs is at least 1.
    CompileQueue(BuildContext& context, int jobs);

    // Compiles or assembles file with the section named sectionName: waits until fewer than jobs
    // compiles run, then prepares and starts it.
    void Compile(const char* sectionName, ProjectElement* file);
    // A step that runs no tool: it runs when every step before it has been shown.
    void Then(std::function<void()> step);
    // Waits for every compile that runs and shows every step.
    void Finish();

    // The counts of the compiles' filtered output.
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }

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
    void ShowReady();
    void Show(Step& step);

    BuildContext& context_;
    std::size_t jobs_;
    std::deque<Step> steps_;
    std::map<int, Step*> running_;
    int errors_ = 0;
    int warnings_ = 0;
};
