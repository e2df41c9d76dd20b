// The names of the temporary files that a save makes beside the file it saves, on both systems:
// "NAME.tmp<process id>.<16 random hexadecimal digits>". The process id tells a later save whether
// the file's maker still runs; a name of the earlier form "NAME.tmp<process id>.<counter>" reads
// the same way. Only the platform layer includes this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A fresh temporary name for the file named fileName (a name, not a path) made by processId.
std::string TemporaryName(std::string_view fileName, std::uint32_t processId);

// The process id in entry when entry is a temporary name of fileName; none for any other name.
std::optional<std::uint32_t> TemporaryNameOwner(std::string_view entry, std::string_view fileName);

}  // namespace platform
