#include "builder/parallel_runner.h"

#include "builder/compile_output.h"
#include "builder/compile_step.h"
#include "builder/dependency_file.h"
#include "builder/needs_compile.h"
#include "builder/recorded_output.h"
#include "builder/terminal_output.h"
#include "builder/tool_runner.h"

ParallelRunner::ParallelRunner(BuildContext& context, int jobs)
    : context_(context), jobs_(jobs < 1 ? 1u : static_cast<std::size_t>(jobs)) {}

void ParallelRunner::Compile(const char* sectionName, ProjectElement* file) {
    Step& step = steps_.emplace_back();
    step.compile = true;
    // The progress line and the "BfC" commands' output wait for the steps before this one. They
    // are made while the compiles before it still run, so that a compile starts as soon as there
    // is room for it.
    RecordedOutput recorded(context_.host);
    BuildContext preparing{context_.model, recorded, context_.disk,
                           context_.state, nullptr,  context_.paths};
    std::optional<CompileCommand> command = PrepareCompile(preparing, sectionName, file);
    if (command) {
        ShowCommandLine(recorded, command->commandLine);
    }
    step.printed = std::move(recorded.printed);
    if (!command) {
        step.ended = true;
        FinishEnded();
        ShowReady();
        return;
    }
    step.prepared = true;
    step.source = command->source;
    step.sectionName = sectionName;
    step.file = file;
    while (running_.size() >= jobs_) {
        WaitForOne();
    }
    step.started = std::chrono::steady_clock::now();
    const platform::Result<int> id = context_.tools->Start(command->commandLine, command->folder);
    if (!id) {
        // Said as a tool's error, so that it is counted where the compile's errors are.
        step.ended = true;
        step.exitCode = -1;
        step.output = "error: " + CannotStart(command->commandLine, id.GetError()) + "\n";
    } else {
        running_[*id] = &step;
    }
    // What follows the tools that ended while this one waited for its turn happens once it runs.
    FinishEnded();
    ShowReady();
}

void ParallelRunner::ShowUncompiled(ProjectElement*) {
    Then([this] {
        ToolOutput shown = FilterToolOutput(context_, "", 0);
        context_.host.OutputText(shown.text);
        errors_ += shown.errors;
        warnings_ += shown.warnings;
    });
}

void ParallelRunner::Then(std::function<void()> step) {
    steps_.emplace_back().run = std::move(step);
    ShowReady();
}

void ParallelRunner::Finish() {
    while (!running_.empty()) {
        WaitForOne();
        FinishEnded();
    }
    ShowReady();
}

void ParallelRunner::WaitForOne() {
    std::optional<platform::ConcurrentTools::Ended> ended =
        context_.tools->WaitForAny(static_cast<std::size_t>(kToolBufferSize - 1));
    if (!ended) {
        // Nothing runs any more that the runner waits for: what it waited for failed.
        for (auto& [id, step] : running_) {
            step->ended = true;
            step->exitCode = -1;
        }
        running_.clear();
        return;
    }
    auto found = running_.find(ended->id);
    if (found == running_.end()) {
        return;
    }
    Step& step = *found->second;
    running_.erase(found);
    context_.state.compileTimes.push_back({step.source, SecondsSince(step.started)});
    step.ended = true;
    step.exitCode = static_cast<int>(ended->exitCode);
    step.output = std::move(ended->output);
    // The tool wrote its object and dependency file: times are read afresh.
    context_.disk.Forget();
    ending_.push_back(&step);
}

void ParallelRunner::FinishEnded() {
    // The prerequisites and the command line of each compile that ended are recorded, in the
    // order of their ends.
    for (Step* step : ending_) {
        FinishCompile(context_, step->sectionName, step->file, step->source, step->exitCode);
    }
    ending_.clear();
}

void ParallelRunner::ShowReady() {
    while (!steps_.empty() && (!steps_.front().compile || steps_.front().ended)) {
        Show(steps_.front());
        steps_.pop_front();
    }
}

void ParallelRunner::Show(Step& step) {
    if (!step.compile) {
        step.run();
        return;
    }
    HostServices& host = context_.host;
    for (const std::string& text : step.printed) {
        host.OutputText(text);
    }
    ShownCompile shown;
    if (step.prepared) {
        context_.state.currentSource = step.source;
        // Its prerequisites were read when it ended.
        shown = ShowCompileOutput(context_, step.output.c_str(), step.exitCode, step.source, false);
    } else {
        shown = ShowCompileOutput(context_, "", step.exitCode, step.source, true);
    }
    errors_ += shown.errors;
    warnings_ += shown.warnings;
}
