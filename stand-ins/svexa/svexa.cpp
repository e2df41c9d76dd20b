// A debug configurator of our own in place of the host's: ConfigXDI records what it was given in
// SVexa.txt beside the library, one "name: value" a line, and hands back server options that
// name the kind and the mode: "SVexa kind=2 mode=1".
//
// Given the server options "fill", it fills the whole field without a terminating zero instead,
// as a careless configurator might.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "interface/xdi_settings_block.h"
#include "platform/library_export.h"
#include "platform/platform.h"

extern "C" VEXA_EXPORT int ConfigXDI(int kind, int mode, XdiSettingsBlock* block);

namespace {

template <std::size_t N>
std::string_view Field(const char (&field)[N]) {
    const void* zero = std::memchr(field, '\0', N);
    return std::string_view(field, zero != nullptr ? static_cast<const char*>(zero) - field : N);
}

std::string RecordFile() {
    std::string path = platform::ModulePath(reinterpret_cast<const void*>(&ConfigXDI));
    return path.substr(0, path.rfind('\\') + 1) + "SVexa.txt";
}

std::string Line(const char* name, std::string_view value) {
    return std::string(name) + ": " + std::string(value) + "\n";
}

void Record(int kind, int mode, const XdiSettingsBlock& block) {
    std::string text = Line("kind", std::to_string(kind)) + Line("mode", std::to_string(mode));
    text += Line("driver", Field(block.driverPath));
    text += Line("options", Field(block.serverOptions));
    text += Line("window", std::to_string(reinterpret_cast<std::uintptr_t>(block.hostWindow)));
    text +=
        Line("device", block.device != nullptr && block.device->name != nullptr ? block.device->name
                                                                                : "(none)");
    text += Line("project", block.projectPath != nullptr ? block.projectPath : "(null)");
    text += Line("little-endian", std::to_string(block.littleEndian));
    platform::WriteWholeFile(RecordFile(), text);
}

}  // namespace

extern "C" VEXA_EXPORT int ConfigXDI(int kind, int mode, XdiSettingsBlock* block) {
    if (block == nullptr) {
        return 0;
    }
    Record(kind, mode, *block);
    if (Field(block->serverOptions) == "fill") {
        std::memset(block->serverOptions, '#', sizeof block->serverOptions);
        return 1;
    }
    std::snprintf(block->serverOptions, sizeof block->serverOptions, "SVexa kind=%d mode=%d", kind,
                  mode);
    return 1;
}
