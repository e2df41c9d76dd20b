/*
 * Reads byte order and core from a configuration's attributes; without the keys it is big-endian
 * and matches no core.
 */
#include "toolchain/target_settings.h"

#include <cstring>

#include "config/settings_keys.h"
#include "config/text_scan.h"

bool IsBigEndian(const ProjectElement& configuration) {
    const char* value = configuration.GetAttribute(key::kBigEndian);
    return value == nullptr || TextToInt(value) != 0;
}

bool HasCore(const ProjectElement& configuration, const char* core) {
    const char* name = configuration.GetAttribute(key::kCoreName);
    return name != nullptr && std::strcmp(name, core) == 0;
}
