// Sets or removes an environment variable for the life of the object, then puts it back.
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace platform_test {

class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value)
        : name_(std::move(name)), saved_(platform::GetEnv(name_)) {
        Apply(value);
    }
    ~ScopedEnv() { Apply(saved_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            platform::SetEnv(name_, *value);
        } else {
            platform::UnsetEnv(name_);
        }
    }

    std::string name_;
    std::optional<std::string> saved_;
};

}  // namespace platform_test
