// A real distccd for a test, on 127.0.0.1 only: on a port that was free, serving only that
// address, allowed to run only the compilers it is given (DISTCC_CMDLIST), logging into a file of
// its own, and stopped by its process id when the object goes, whatever the test did.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

class DistccServer {
public:
    // Starts distccd with files in folder (host form, which must exist): its command list and its
    // log. compilers are the programs it may run, full paths in the system's spelling. A failure
    // to start (distccd missing, no port) is a failure of the test.
    DistccServer(const std::string& folder, const std::vector<std::string>& compilers);

    bool Running() { return process_.Running(); }
    int Port() const { return port_; }
    // The host list entry that names this server alone: "127.0.0.1:PORT/4".
    std::string HostEntry() const;
    // What the server has logged so far.
    std::string Log() const;

private:
    bool StartOn(int port);

    std::string folder_;
    std::string log_;
    int port_ = 0;
    platform::BackgroundProcess process_;
};
