#include "platform/test_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "platform/platform.h"

namespace platform_test {

namespace {

std::string FreshName() {
    static std::atomic<unsigned> counter{0};
    // Another run of the tests at the same time draws other numbers.
    static const unsigned long long seed =
        (static_cast<unsigned long long>(std::random_device{}()) << 32) | std::random_device{}();
    return "vexa-platform-" + std::to_string(seed) + "-" + std::to_string(counter.fetch_add(1));
}

}  // namespace

TestFolder::TestFolder() {
    path_ = platform::TempFolder() + "\\" + FreshName();
    EXPECT_TRUE(platform::MakeFolder(path_)) << path_;
}

TestFolder::~TestFolder() {
    RemoveTree(path_);
}

}  // namespace platform_test
