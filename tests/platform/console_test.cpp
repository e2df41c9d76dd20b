// Ctrl-C, and texts between the system code page and UTF-8.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

#include "platform/platform.h"

namespace {

#ifndef _WIN32
std::atomic<int> interrupts{0};

// Runs while a signal is being handled, so it does no more than bump an atomic counter.
void CountInterrupt() {
    interrupts.fetch_add(1);
}

TEST(OnInterrupt, CallsTheHandlerAndTheProcessGoesOn) {
    interrupts = 0;
    platform::OnInterrupt(CountInterrupt);
    std::raise(SIGINT);
    // The second signal shows that the handler is still installed after the first. std::raise
    // returns after a signal handler has run, so the count can be read without waiting.
    std::raise(SIGINT);
    EXPECT_EQ(interrupts.load(), 2);
    platform::OnInterrupt(nullptr);
}
#endif

TEST(SystemText, Utf8RoundTripsThroughTheSystemCodePage) {
    const std::string utf8 = "\xe8\xae\xbe\xe7\xbd\xae: main.c";  // Chinese "settings"
    EXPECT_EQ(platform::SystemToUtf8(platform::Utf8ToSystem(utf8)), utf8);
    EXPECT_EQ(platform::Utf8ToSystem("plain ascii"), "plain ascii");
}

}  // namespace
