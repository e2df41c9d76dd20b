#include "debug/debug_write_back.h"

#include "config/settings_keys.h"
#include "plugin/application.h"

namespace {

// Commits one attribute of the current configuration's "VEXA_Debug".
template <typename MakeValue>
void WriteDebugKey(const char* name, MakeValue&& makeValue) {
    BuildConfig& config = TheApp().config;
    ProjectElement* configuration = config.GetCurrentConfiguration();
    ProjectElement* section =
        configuration != nullptr ? configuration->FindChild(element::kDebug) : nullptr;
    if (section == nullptr) {
        return;
    }
    const char* stored = section->GetAttribute(name);
    std::string value = makeValue(stored != nullptr ? stored : "");
    config.ChangeThroughCopy(section,
                             [&](ProjectElement& copy) { copy.SetAttribute(name, value.c_str()); });
}

}  // namespace

std::string DriverWithPath(std::string_view stored, std::string_view path) {
    std::string driver = "()";
    std::size_t close = stored.find(')');
    if (!stored.empty() && stored[0] == '(' && close != std::string_view::npos) {
        driver = std::string(stored.substr(0, close + 1));
    }
    return driver + ",<" + std::string(path) + ">";
}

void SetDriverPath(const char* path) {
    if (path == nullptr) {
        return;
    }
    WriteDebugKey(key::kDriver,
                  [&](const std::string& stored) { return DriverWithPath(stored, path); });
}

void SetAppPath(const char* path) {
    if (path == nullptr) {
        return;
    }
    WriteDebugKey(key::kAppPath, [&](const std::string&) { return std::string(path); });
}

void SetServerOptions(const char* options) {
    if (options == nullptr) {
        return;
    }
    WriteDebugKey(key::kServerOptions, [&](const std::string&) { return std::string(options); });
}
