#include "platform/temporary_name.h"

#include <atomic>
#include <charconv>
#include <random>

namespace platform {

namespace {

constexpr std::string_view kMarker = ".tmp";
// Above this no system gives out process ids, and Linux reads ids above it as groups.
constexpr std::uint64_t kLargestProcessId = 0x7FFFFFFF;

std::uint64_t RandomBits() {
    // A counter keeps two names of one process apart even where the random source repeats.
    static std::atomic<std::uint64_t> counter{0};
    std::random_device device;
    const std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return bits ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
}

}  // namespace

std::string TemporaryName(std::string_view fileName, std::uint32_t processId) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t bits = RandomBits();
    std::string random(16, '0');
    for (char& digit : random) {
        digit = kHex[bits & 0xF];
        bits >>= 4;
    }
    std::string name(fileName);
    name += kMarker;
    name += std::to_string(processId);
    name += '.';
    name += random;
    return name;
}

std::optional<std::uint32_t> TemporaryNameOwner(std::string_view entry, std::string_view fileName) {
    if (!entry.starts_with(fileName) || !entry.substr(fileName.size()).starts_with(kMarker)) {
        return std::nullopt;
    }
    std::string_view rest = entry.substr(fileName.size() + kMarker.size());
    std::uint64_t id = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    const std::size_t digits = static_cast<std::size_t>(end - rest.data());
    if (error != std::errc() || digits == 0 || rest[0] == '0' || id > kLargestProcessId ||
        digits + 1 >= rest.size() || rest[digits] != '.') {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(id);
}

}  // namespace platform
