#include "config/project_paths.h"
#include "config/build_config.h"
#include "config/settings_keys.h"

std::string BuildConfig::OutputPath() const {
    const ProjectElement* configuration = GetCurrentConfiguration();
    const ProjectElement* output =
        configuration != nullptr ? configuration->FindChild(element::kOutput) : nullptr;
    const char* stored = output != nullptr ? output->GetAttribute(key::kOutName) : nullptr;
    std::string_view outName = stored != nullptr ? stored : "";
    std::size_t comma = outName.find(',');
    if (comma == std::string_view::npos) {
        const char* name =
            configuration != nullptr ? configuration->GetAttribute(key::kName) : nullptr;
        return ".\\" + std::string(name != nullptr ? name : "") + "\\" + projectName;
    }
    return std::string(outName.substr(comma + 1));
}

std::string BuildConfig::ObjectFolder() const {
    std::string joined = JoinProjectPath(GetProjectFolder(), OutputPath());
    std::size_t slash = joined.rfind('\\');
    return slash == std::string::npos ? std::string() : joined.substr(0, slash + 1);
}
