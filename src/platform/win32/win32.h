// Pieces that the Win32 files of the platform layer share. Only src/platform/win32/ includes this.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace platform::win32 {

// Owns a kernel handle and closes it once.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Reset(other.Release());
        }
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    HANDLE Get() const { return handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Release() { return std::exchange(handle_, nullptr); }
    void Reset(HANDLE handle = nullptr) {
        if (Valid()) {
            CloseHandle(handle_);
        }
        handle_ = handle;
    }

private:
    HANDLE handle_ = nullptr;
};

// A name or path that the system would read only up to an embedded zero: such a string names
// something else than the caller meant, so the calls refuse it.
inline bool HasZero(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// Writes all of data to a file, in pieces that a DWORD can count; false on an error.
bool WriteAll(HANDLE file, std::string_view data);

// The system's message for an error code (FormatMessage), without its final line end; the code
// itself when the system has no text for it.
std::string SystemMessage(DWORD error);

// A 64-bit tick count from the two halves of a FILETIME, and back.
inline long long TicksOf(const FILETIME& time) {
    return static_cast<long long>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime);
}
inline FILETIME FileTimeOf(long long ticks) {
    const auto bits = static_cast<unsigned long long>(ticks);
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(bits & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(bits >> 32);
    return time;
}

// A string that a system call writes into: calls fill(buffer, capacity) until the text fits. fill
// returns what the call returns: the length written, or, when the buffer is too small, the
// capacity needed or the capacity itself (GetModuleFileName's way); 0 on failure. Empty on failure.
template <typename Fill>
std::string GrowingText(Fill fill, DWORD start = MAX_PATH) {
    std::string text(start, '\0');
    for (int attempt = 0; attempt < 8; ++attempt) {
        const DWORD capacity = static_cast<DWORD>(text.size());
        const DWORD result = fill(text.data(), capacity);
        if (result == 0) {
            return {};
        }
        if (result < capacity) {
            text.resize(result);
            return text;
        }
        text.assign(std::max<std::size_t>(result, 2 * static_cast<std::size_t>(capacity)) + 1,
                    '\0');
    }
    return {};
}

}  // namespace platform::win32
