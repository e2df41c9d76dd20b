// What a call that can fail gives back: its value, or the reason it failed, as the system words it
// ("No such file or directory", "Permission denied") or as the caller words a refusal of its own.
// No exceptions: the caller tests the result and, on failure, names the reason in its message.
//
//     platform::Result<void> made = disk.MakeFolder(folder);
//     if (!made) {
//         host.OutputText("cannot make folder " + folder + ": " + made.Why() + "\r\n");
//     }
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why a call failed, in words for a message: the system's text for its error code, or a text of
// the caller's own.
struct Error {
    std::string message;
};

// A value of T, or the Error that kept the call from giving one.
template <typename T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const { return state_.index() == 0; }

    // The value; only when the call succeeded.
    T& operator*() { return std::get<0>(state_); }
    const T& operator*() const { return std::get<0>(state_); }
    T* operator->() { return &std::get<0>(state_); }
    const T* operator->() const { return &std::get<0>(state_); }

    // The reason; only when the call failed.
    const Error& GetError() const { return std::get<1>(state_); }
    // The reason's words; empty when the call succeeded.
    const std::string& Why() const {
        static const std::string none;
        return state_.index() == 1 ? std::get<1>(state_).message : none;
    }

private:
    std::variant<T, Error> state_;
};

// Success without a value, or the Error.
template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error)) {}

    explicit operator bool() const { return !error_.has_value(); }

    const Error& GetError() const { return *error_; }
    const std::string& Why() const {
        static const std::string none;
        return error_ ? error_->message : none;
    }

private:
    std::optional<Error> error_;
};

// A failure with a reason of the caller's own words.
inline Error Failure(std::string message) {
    return Error{std::move(message)};
}

}  // namespace platform
