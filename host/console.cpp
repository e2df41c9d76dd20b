/*
 * Writes results to standard output and messages to standard error, flushing after each so that
 * nothing waits in a buffer.
 */
#include "console.h"

#include <cstdio>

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
    // Pending results go out first, so that the message follows them on a shared terminal.
    std::fflush(stdout);
    std::fputs("lodestar: ", stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

int ReportError(std::string_view message, int status) {
    PrintMessage(message);
    return status;
}
