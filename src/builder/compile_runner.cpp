#include "builder/compile_runner.h"

#include "builder/build_jobs.h"
#include "builder/parallel_runner.h"
#include "builder/serial_runner.h"

std::unique_ptr<CompileRunner> MakeCompileRunner(BuildContext& context) {
    const int jobs = BuildJobs();
    if (jobs > 1 && context.tools != nullptr) {
        return std::make_unique<ParallelRunner>(context, jobs);
    }
    return std::make_unique<SerialRunner>(context);
}
