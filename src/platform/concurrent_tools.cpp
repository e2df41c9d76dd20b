#include "platform/concurrent_tools.h"

#include "platform/temporary_name.h"

namespace platform {

MachineTools::~MachineTools() {
    while (WaitForAny(0)) {
    }
}

int MachineTools::Start(const std::string& commandLine, const std::string& folder) {
    const std::string outputFile =
        TempFolder() + "\\" + TemporaryName("vexa-tool-output", CurrentProcessId());
    const int id = children_.Start(commandLine, folder, outputFile);
    if (id < 0) {
        RemoveFile(outputFile);
        return -1;
    }
    outputFiles_[id] = outputFile;
    return id;
}

std::optional<ConcurrentTools::Ended> MachineTools::WaitForAny(std::size_t limit) {
    Ended ended;
    if (!children_.WaitForAny(ended.id, ended.exitCode)) {
        return std::nullopt;
    }
    auto file = outputFiles_.find(ended.id);
    if (file != outputFiles_.end()) {
        if (ReadWholeFile(file->second, ended.output) && ended.output.size() > limit) {
            ended.output.resize(limit);
        }
        RemoveFile(file->second);
        outputFiles_.erase(file);
    }
    return ended;
}

}  // namespace platform
