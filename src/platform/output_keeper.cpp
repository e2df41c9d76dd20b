/*
 * Splits a child's output, piece by piece, into a head and a rolling tail kept directly in the
 * caller's ProcessResult, which must outlive the keeper. Finish must follow the last Take, since
 * the tail may exceed its limit until then.
 */
#include "platform/output_keeper.h"

#include <algorithm>

namespace platform {

OutputKeeper::OutputKeeper(ProcessResult& result, std::size_t limit, std::size_t tailLimit)
    : result_(result), limit_(limit), tailLimit_(tailLimit) {}

void OutputKeeper::Take(const char* data, std::size_t size) {
    result_.outputSize += size;
    // With limit 10 and 8 bytes kept, a 5-byte piece gives 2 to output and 3 to the tail.
    const std::size_t room = limit_ - std::min(limit_, result_.output.size());
    const std::size_t head = std::min(size, room);
    result_.output.append(data, head);
    if (head == size) {
        return;
    }
    result_.truncated = true;
    if (tailLimit_ == 0) {
        return;
    }
    data += head;
    size -= head;
    // Appending and dropping the front only now and then keeps the work linear in the output.
    result_.tail.append(data, size);
    if (result_.tail.size() > 2 * tailLimit_ + 65536) {
        result_.tail.erase(0, result_.tail.size() - tailLimit_);
    }
}

void OutputKeeper::Finish() {
    if (result_.tail.size() > tailLimit_) {
        result_.tail.erase(0, result_.tail.size() - tailLimit_);
    }
}

}  // namespace platform
