// The system's words for an error number.
#include <system_error>

#include "platform/posix/posix.h"

namespace platform::posix {

std::string SystemMessage(int error) {
    return std::generic_category().message(error);
}

}  // namespace platform::posix
