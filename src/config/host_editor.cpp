#include "config/build_config.h"
#include "platform/platform.h"
#include "interface/open_file_message.h"

void BuildConfig::OpenInHostEditor(const std::string& path) const {
    std::string absolute = platform::FullPath(path);
    if (absolute.empty() || hostWindow == nullptr) {
        return;
    }
    // A path that does not fit the message cannot be opened; nothing is sent then.
    std::optional<OpenFileMessage> message = EncodeOpenFileMessage(absolute);
    if (!message) {
        return;
    }
    platform::SendCopyData(hostWindow, 0, message->data(), message->size());
    platform::BringToFront(hostWindow);
}
