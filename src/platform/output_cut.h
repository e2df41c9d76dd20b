// What a build shows of a tool's output that does not fit the plug-in's buffer, whether the host's
// RunCommand ran the tool or the build ran it beside others (MachineTools):
// the start and the end, where a compiler's last errors are, with one line between them that
// says what was left out:
//   lodestar: output cut after 40912 bytes: 1201466 bytes left out, the last 40850 bytes follow
// Both parts are cut at line ends where the output has them, so that every diagnostic line that
// is shown is whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The text for a buffer with room for room bytes (its terminating zero not counted), from what the
// platform kept of an output of total bytes: head, its first bytes (at least room of them), and
// tail, the last bytes of the rest (at least room of them, or all of the rest). A buffer too small
// to hold the line and a useful part on each side gets the start of the output alone.
std::string CutOutput(std::string_view head, std::string_view tail, std::uint64_t total,
                      std::size_t room);

}  // namespace platform
