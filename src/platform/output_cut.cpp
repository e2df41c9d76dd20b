#include "platform/output_cut.h"

#include <limits>

namespace platform {

namespace {

// A part shorter than this on either side of the line is of no use to a reader.
constexpr std::size_t kSmallestPart = 64;

std::string CutLine(std::uint64_t kept, std::uint64_t leftOut, std::uint64_t lastKept) {
    return "lodestar: output cut after " + std::to_string(kept) +
           " bytes: " + std::to_string(leftOut) + " bytes left out, the last " +
           std::to_string(lastKept) + " bytes follow\n";
}

// The start of text up to its last line end; all of it when it has none.
std::string_view UpToLastLineEnd(std::string_view text) {
    const std::size_t end = text.rfind('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

}  // namespace

std::string CutOutput(std::string_view head, std::string_view tail, std::uint64_t total,
                      std::size_t room) {
    if (total <= room && head.size() >= total) {
        return std::string(head.substr(0, static_cast<std::size_t>(total)));
    }
    constexpr std::uint64_t kWidest = std::numeric_limits<std::uint64_t>::max();
    const std::size_t lineRoom = CutLine(kWidest, kWidest, kWidest).size() + 1;  // "\n" before
    if (room < lineRoom + 2 * kSmallestPart) {
        return std::string(head.substr(0, room));
    }
    const std::size_t sides = room - lineRoom;
    const std::size_t headRoom = sides / 2;
    const std::size_t tailRoom = sides - headRoom;

    const std::string_view first = UpToLastLineEnd(head.substr(0, headRoom));

    // The last tailRoom bytes of the output, and whether a line starts with them. Where nothing
    // lies between head and tail, the end may reach back into head.
    std::string end;
    bool startsLine = false;
    if (head.size() + tail.size() == total) {
        end.assign(head).append(tail);
    } else {
        end.assign(tail);
    }
    if (end.size() > tailRoom) {
        startsLine = end[end.size() - tailRoom - 1] == '\n';
        end.erase(0, end.size() - tailRoom);
    }
    std::string_view last = end;
    if (!startsLine) {
        const std::size_t lineEnd = last.find('\n');
        if (lineEnd != std::string_view::npos && lineEnd + 1 < last.size()) {
            last.remove_prefix(lineEnd + 1);
        }
    }

    std::string text(first);
    if (!text.empty() && text.back() != '\n') {
        text += '\n';
    }
    text += CutLine(first.size(), total - first.size() - last.size(), last.size());
    text += last;
    return text;
}

}  // namespace platform
