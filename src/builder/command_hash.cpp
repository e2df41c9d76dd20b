#include "builder/command_hash.h"

namespace {

constexpr std::uint64_t kOdd1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t kOdd2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t kOdd3 = 0xFF51AFD7ED558CCDull;

constexpr std::uint64_t RotateLeft(std::uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Up to eight bytes as one number, the first byte lowest, so that the hash does not depend on
// the machine's byte order.
std::uint64_t Word(const char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    }
    return word;
}

std::uint64_t Mixed(std::uint64_t hash, std::uint64_t word) {
    hash ^= RotateLeft(word * kOdd2, 31) * kOdd1;
    return RotateLeft(hash, 27) * kOdd1 + kOdd3;
}

}  // namespace

std::uint64_t CommandHash(std::string_view text) {
    const char* bytes = text.data();
    std::size_t left = text.size();
    std::uint64_t hash = kOdd3 ^ (text.size() * kOdd1);
    for (; left >= 8; bytes += 8, left -= 8) {
        hash = Mixed(hash, Word(bytes, 8));
    }
    hash = Mixed(hash, Word(bytes, left) ^ (std::uint64_t{left} << 56));
    // Every bit of the input reaches every bit of the result.
    hash ^= hash >> 33;
    hash *= kOdd3;
    hash ^= hash >> 33;
    hash *= kOdd2;
    hash ^= hash >> 33;
    return hash;
}
