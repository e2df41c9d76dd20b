// Removing many files on Linux: a few threads take the next path in turn. Much of an unlink's
// time goes to freeing the file after its name has gone, which the system does for several
// files at once even in one folder.
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/platform.h"

namespace platform {

namespace {

// Fewer paths than this for each thread are removed faster than a thread starts.
constexpr std::size_t kPathsForEachThread = 64;
constexpr std::size_t kMostThreads = 8;

}  // namespace

std::size_t RemoveFiles(const std::vector<std::string>& paths) {
    const std::size_t threads =
        std::min<std::size_t>({kMostThreads, ProcessorCount(), paths.size() / kPathsForEachThread});
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> removed{0};
    const auto removeNext = [&] {
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            if (RemoveFile(paths[i])) {
                ++removed;
            }
        }
    };
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        try {
            helpers.emplace_back(removeNext);
        } catch (const std::system_error&) {
            // Those that started, and this thread, remove the rest.
            break;
        }
    }
    removeNext();
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return removed;
}

}  // namespace platform
