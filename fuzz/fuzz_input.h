// What every fuzz target shares: cutting the input into the parts a target needs, and the check
// that ends the run when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// The input still to read. Every part is cut from the front; a part asked for past the end is
// short or empty, so that any input drives the target.
struct FuzzInput {
    const std::uint8_t* data;
    std::size_t size;

    FuzzInput(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    bool Empty() const { return size == 0; }

    std::uint8_t Byte() {
        if (size == 0) {
            return 0;
        }
        --size;
        return *data++;
    }

    // The next n bytes, or what is left.
    std::string_view Take(std::size_t n) {
        n = n < size ? n : size;
        std::string_view part(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return part;
    }

    // Up to the next separator, which is passed over; the rest when there is none.
    std::string_view Until(char separator) {
        const std::string_view rest(reinterpret_cast<const char*>(data), size);
        const std::size_t found = rest.find(separator);
        const std::string_view part = Take(found == std::string_view::npos ? size : found);
        if (found != std::string_view::npos) {
            Byte();
        }
        return part;
    }

    std::string_view Rest() { return Take(size); }
};

// Ends the run with what failed, so that libFuzzer keeps the input that shows it.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}
