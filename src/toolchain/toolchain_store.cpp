#include "toolchain/toolchain_record.h"

ToolchainRecord ReadToolchainRecord(const std::string& name, const std::string& storePath,
                                    const std::string& category) {
    // The store library is asked once its stand-in exists; without it the record is empty, which
    // makes the caller fall back to the host's own toolchain folder.
    (void)name;
    (void)storePath;
    (void)category;
    return {};
}
