#include "platform/concurrent_tools.h"

#include <chrono>
#include <thread>

#include "platform/output_cut.h"
#include "platform/temporary_name.h"

namespace platform {

namespace {

// Removes a child's output file. The system may still be closing the ended child's copy of it
// for a moment (Wine does so after the child is reported ended), so a failure is tried again
// for a while.
void RemoveOutputFile(const std::string& path) {
    for (int attempt = 0; attempt < 100 && !RemoveFile(path) && PathExists(path); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

MachineTools::~MachineTools() {
    while (WaitForAny(0)) {
    }
}

Result<int> MachineTools::Start(const std::string& commandLine, const std::string& folder) {
    const std::string outputFile =
        TempFolder() + "\\" + TemporaryName("vexa-tool-output", CurrentProcessId());
    Result<int> id = children_.Start(commandLine, folder, outputFile);
    if (!id) {
        RemoveFile(outputFile);
        return id;
    }
    outputFiles_[*id] = outputFile;
    return id;
}

std::optional<ConcurrentTools::Ended> MachineTools::WaitForAny(std::size_t limit) {
    Ended ended;
    if (!children_.WaitForAny(ended.id, ended.exitCode)) {
        return std::nullopt;
    }
    auto file = outputFiles_.find(ended.id);
    if (file != outputFiles_.end()) {
        std::string written;
        if (ReadWholeFile(file->second, written)) {
            ended.output = written.size() > limit
                               ? CutOutput(written, std::string_view(), written.size(), limit)
                               : std::move(written);
        }
        RemoveOutputFile(file->second);
        outputFiles_.erase(file);
    }
    return ended;
}

}  // namespace platform
