// A small program that the process tests start. Its arguments are a list of actions, done in
// order:
//
//   out TEXT      TEXT and a line end on standard output
//   err TEXT      TEXT and a line end on standard error
//   bytes N       N bytes "abc...zabc..." on standard output, no line end
//   exit CODE     ends with CODE
//   abort         ends abnormally
//   sleep MS      waits MS milliseconds
//   cwd           the current folder and a line end
//   env NAME      the variable's value, or "(unset)", and a line end
//   stdin         reads standard input to its end and prints "stdin N" with the bytes it got
//   fds           (Linux) the numbers of its open file descriptors, in order, on one line
//   args REST...  every remaining argument on a line of its own
//   lock PATH     tries to take the lock of the lock file PATH and prints "locked", "busy" or
//                 "failed"; a lock taken is held until the program ends
//
// Every action flushes what it wrote, so the order of the two outputs in one pipe is the order of
// the actions. Without actions it ends with 0.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace {

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

void PrintBytes(long long count) {
    std::string chunk;
    for (long long i = 0; i < count; ++i) {
        chunk += static_cast<char>('a' + i % 26);
        if (chunk.size() == 4096) {
            Print(stdout, chunk);
            chunk.clear();
        }
    }
    Print(stdout, chunk);
}

// The descriptors listed in /proc/self/fd, without the one that reads the listing.
std::string OpenDescriptors() {
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.rfind("/proc/", 0) == 0 && target.size() > 3 &&
            target.compare(target.size() - 3, 3, "/fd") == 0) {
            continue;
        }
        numbers.push_back(std::atoi(entry.path().filename().string().c_str()));
    }
    std::sort(numbers.begin(), numbers.end());
    std::string line;
    for (const int number : numbers) {
        line += (line.empty() ? "" : " ") + std::to_string(number);
    }
    return line;
}

long long CountInput() {
    long long count = 0;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        count += static_cast<long long>(got);
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string action = argv[i];
        const bool hasValue = i + 1 < argc;
        if (action == "args") {
            for (++i; i < argc; ++i) {
                Print(stdout, std::string(argv[i]) + "\n");
            }
        } else if (action == "abort") {
            std::abort();
        } else if (action == "cwd") {
            Print(stdout, std::filesystem::current_path().string() + "\n");
        } else if (action == "fds") {
            Print(stdout, OpenDescriptors() + "\n");
        } else if (action == "stdin") {
            Print(stdout, "stdin " + std::to_string(CountInput()) + "\n");
        } else if (!hasValue) {
            Print(stderr, "platform_child: " + action + " needs a value\n");
            return 100;
        } else if (action == "out") {
            Print(stdout, std::string(argv[++i]) + "\n");
        } else if (action == "err") {
            Print(stderr, std::string(argv[++i]) + "\n");
        } else if (action == "bytes") {
            PrintBytes(std::atoll(argv[++i]));
        } else if (action == "exit") {
            return std::atoi(argv[++i]);
        } else if (action == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[++i])));
        } else if (action == "lock") {
            static platform::FileLock lock;  // held until the end
            const platform::FileLock::Attempt attempt = lock.TryLock(argv[++i]);
            Print(stdout, attempt == platform::FileLock::Attempt::Locked ? "locked\n"
                          : attempt == platform::FileLock::Attempt::Busy ? "busy\n"
                                                                         : "failed\n");
        } else if (action == "env") {
            const char* value = std::getenv(argv[++i]);
            Print(stdout, std::string(value != nullptr ? value : "(unset)") + "\n");
        } else {
            Print(stderr, "platform_child: unknown action " + action + "\n");
            return 100;
        }
    }
    return 0;
}
