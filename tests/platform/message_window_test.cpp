// The host's open-file message: data sent to a message window reaches its handler.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"

namespace {

// Counts the calls besides keeping the last data, so a message delivered twice or not at all shows
// up.
struct Received {
    std::uintptr_t tag = 0;
    std::string data;
    int calls = 0;
};

// The handler holds a reference to received, so that object has to outlive the window. The tests
// declare it first and destroy the window themselves.
platform::CopyDataHandler Recorder(Received& received) {
    return [&received](std::uintptr_t tag, const void* data, std::size_t size) {
        received.tag = tag;
        // The bytes are copied during the call, and by size, so zero bytes inside or at the end
        // are kept.
        received.data.assign(static_cast<const char*>(data), size);
        ++received.calls;
    };
}

TEST(MessageWindow, SentDataIsHandledBeforeSendReturns) {
    Received received;
    const platform::WindowHandle window = platform::CreateMessageWindow(Recorder(received));
    ASSERT_NE(window, nullptr);
    const char text[] = "Z:\\work\\demo\\main.c";
    // sizeof counts the ending zero too: 19 characters and the zero make 20 bytes, and all 20 must
    // arrive.
    ASSERT_TRUE(platform::SendCopyData(window, 0x4F50454E, text, sizeof text));
    // No message loop runs between the send and this check, so the handler must have been called
    // within SendCopyData.
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.tag, 0x4F50454Eu);
    EXPECT_EQ(received.data, std::string(text, sizeof text));
    platform::BringToFront(window);
    platform::DestroyMessageWindow(window);
}

TEST(MessageWindow, EachWindowHasItsOwnHandler) {
    Received first;
    Received second;
    const platform::WindowHandle a = platform::CreateMessageWindow(Recorder(first));
    const platform::WindowHandle b = platform::CreateMessageWindow(Recorder(second));
    ASSERT_NE(a, b);
    ASSERT_TRUE(platform::SendCopyData(b, 2, "bb", 2));
    // Handlers are kept per window. One handler shared by all windows would be counted here.
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.data, "bb");
    platform::DestroyMessageWindow(a);
    platform::DestroyMessageWindow(b);
}

TEST(MessageWindow, EmptyDataArrivesEmpty) {
    Received received;
    const platform::WindowHandle window = platform::CreateMessageWindow(Recorder(received));
    ASSERT_TRUE(platform::SendCopyData(window, 1, nullptr, 0));
    EXPECT_EQ(received.calls, 1);
    EXPECT_EQ(received.data, "");
    platform::DestroyMessageWindow(window);
}

TEST(MessageWindow, ADestroyedWindowReceivesNothing) {
    Received received;
    const platform::WindowHandle window = platform::CreateMessageWindow(Recorder(received));
    platform::DestroyMessageWindow(window);
    // The handle is used again after its window is gone. The send must report failure and not
    // reach the old handler.
    EXPECT_FALSE(platform::SendCopyData(window, 1, "x", 1));
    EXPECT_EQ(received.calls, 0);
}

TEST(MessageWindow, AHandlerMayDestroyItsOwnWindow) {
    // Declared before the window is created, because the handler captures it by reference and
    // reads the handle only when it is called.
    platform::WindowHandle window = nullptr;
    int calls = 0;
    window = platform::CreateMessageWindow([&](std::uintptr_t, const void*, std::size_t) {
        ++calls;
        platform::DestroyMessageWindow(window);
    });
    // The send still counts as handled, although its window no longer exists when it returns.
    EXPECT_TRUE(platform::SendCopyData(window, 1, "x", 1));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(platform::SendCopyData(window, 1, "x", 1));
    EXPECT_EQ(calls, 1);
}

}  // namespace
