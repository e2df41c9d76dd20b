#include "console.h"

#include <cstdio>

namespace {

void WriteMessage(std::string_view prefix, std::string_view message) {
    std::fflush(stdout);
    std::fwrite(prefix.data(), 1, prefix.size(), stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

void PrintText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

void PrintLine(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintMessage(std::string_view message) {
    WriteMessage("lodestar: ", message);
}

void PrintWarning(std::string_view message) {
    WriteMessage("lodestar: warning: ", message);
}

int ReportError(std::string_view message, int status) {
    WriteMessage("lodestar: error: ", message);
    return status;
}
