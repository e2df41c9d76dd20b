#include "builder/distcc_server.h"

#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>

#include "platform/scoped_env.h"

namespace {

// How long a server that starts may take to say that it listens: far more than it needs.
constexpr auto kStartLimit = std::chrono::seconds(60);

}  // namespace

DistccServer::DistccServer(const std::string& folder, const std::vector<std::string>& compilers)
    : folder_(folder), log_(folder + "\\distccd.log") {
    if (platform::RunCaptured("distccd --version", "", 1000).exitCode != 0) {
        ADD_FAILURE() << "distccd is not installed: tools/install-deps.sh installs distcc";
        return;
    }
    std::string list;
    for (const std::string& compiler : compilers) {
        list += compiler + "\n";
    }
    const std::string commandList = folder + "\\distcc-commands";
    if (!platform::WriteWholeFile(commandList, list)) {
        ADD_FAILURE() << "cannot write " << commandList;
        return;
    }
    // distccd takes its command list from its environment when it starts.
    platform_test::ScopedEnv commands("DISTCC_CMDLIST", platform::NativePath(commandList));
    platform_test::ScopedEnv words("DISTCC_CMDLIST_NUMWORDS", "1");
    std::random_device random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (StartOn(20000 + static_cast<int>(random() % 40000))) {
            return;
        }
    }
    ADD_FAILURE() << "distccd did not start on any port; its last log:\n" << Log();
}

bool DistccServer::StartOn(int port) {
    // Started as root, distccd runs as a user of its own, who may not write into the test's
    // folder: it logs to its standard error, which goes into the log file that this process opens.
    const std::string command =
        "distccd --daemon --no-detach --listen 127.0.0.1 --allow 127.0.0.1"
        " --port " +
        std::to_string(port) + " --jobs 4 --log-stderr --log-level info";
    if (!process_.Start(command, folder_, log_)) {
        return false;
    }
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    const std::string listening = "listening on 127.0.0.1:" + std::to_string(port);
    while (std::chrono::steady_clock::now() < limit) {
        const std::string log = Log();
        if (log.find(listening) != std::string::npos &&
            log.find("daemon started") != std::string::npos) {
            port_ = port;
            return true;
        }
        if (!process_.Running()) {
            return false;  // the port was taken: distccd ends when it cannot bind
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    process_.Stop();
    return false;
}

std::string DistccServer::HostEntry() const {
    return "127.0.0.1:" + std::to_string(port_) + "/4";
}

std::string DistccServer::Log() const {
    std::string text;
    platform::ReadWholeFile(log_, text);
    return text;
}
