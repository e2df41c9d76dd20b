/*
 * Stores values from the debugger as attributes of the current configuration's debug section. The
 * three writers share WriteDebugKey, which finds the section, builds the new value from the old
 * one and commits it through ChangeThroughCopy. Without a configuration or section nothing is
 * written.
 */
#include "debug/debug_write_back.h"

#include "config/attribute_values.h"
#include "config/settings_keys.h"

namespace {

// Commits one attribute of the current configuration's "VEXA_Debug".
template <typename MakeValue>
void WriteDebugKey(HostServices& host, const BuildConfig& model, const char* name,
                   MakeValue&& makeValue) {
    ProjectElement* configuration = model.GetCurrentConfiguration();
    ProjectElement* section =
        configuration != nullptr ? configuration->FindChild(element::kDebug) : nullptr;
    if (section == nullptr) {
        return;
    }
    // The old value is passed in because the driver writer keeps part of it; the other two ignore
    // it.
    std::string value = makeValue(AttributeText(section, name));
    ChangeThroughCopy(host, section,
                      [&](ProjectElement& copy) { copy.SetAttribute(name, value.c_str()); });
}

}  // namespace

std::string DriverWithPath(std::string_view stored, std::string_view path) {
    // "(RDI 0),(c:\a.dll)" with the path "c:\b.dll" becomes "(RDI 0),<c:\b.dll>". A value that
    // does not start with a closed round bracket gets "()".
    std::string driver = "()";
    std::size_t close = stored.find(')');
    if (!stored.empty() && stored[0] == '(' && close != std::string_view::npos) {
        driver = std::string(stored.substr(0, close + 1));
    }
    return driver + ",<" + std::string(path) + ">";
}

void WriteDriverPath(HostServices& host, const BuildConfig& model, const char* path) {
    // Null leaves the stored value alone, while an empty string replaces the path with an empty
    // one.
    if (path == nullptr) {
        return;
    }
    WriteDebugKey(host, model, key::kDriver,
                  [&](std::string_view stored) { return DriverWithPath(stored, path); });
}

void WriteAppPath(HostServices& host, const BuildConfig& model, const char* path) {
    if (path == nullptr) {
        return;
    }
    WriteDebugKey(host, model, key::kAppPath, [&](std::string_view) { return std::string(path); });
}

void WriteServerOptions(HostServices& host, const BuildConfig& model, const char* options) {
    if (options == nullptr) {
        return;
    }
    WriteDebugKey(host, model, key::kServerOptions,
                  [&](std::string_view) { return std::string(options); });
}
