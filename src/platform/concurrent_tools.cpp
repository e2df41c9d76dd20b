#include "platform/concurrent_tools.h"

#include "platform/output_cut.h"

namespace platform {

Result<int> MachineTools::Start(const std::string& commandLine, const std::string& folder) {
    return children_.Start(commandLine, folder);
}

std::optional<ConcurrentTools::Ended> MachineTools::WaitForAny(std::size_t limit) {
    std::optional<ParallelChildren::Ended> child = children_.WaitForAny();
    if (!child) {
        return std::nullopt;
    }
    Ended ended{child->id, child->exitCode, std::move(child->output)};
    if (ended.output.size() > limit) {
        ended.output = CutOutput(ended.output, std::string_view(), ended.output.size(), limit);
    }
    return ended;
}

}  // namespace platform
