#include "project_file.h"

#include "platform/platform.h"
#include "project_json.h"

ProjectElement* LoadProjectFile(const std::string& path, const std::string& shown,
                                std::string& error, std::uint64_t maxSize) {
    const platform::Result<std::string> text = platform::ReadRegularFile(path, maxSize);
    if (!text) {
        error = shown + ": cannot read the project file: " + text.Why();
        return nullptr;
    }
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(*text);
    if (const auto* fault = std::get_if<ProjectTextError>(&read)) {
        error = shown + ":" + std::to_string(fault->line) + ": " + fault->message;
        return nullptr;
    }
    return std::get<ProjectElement*>(read);
}

bool SaveProjectFile(const std::string& path, const ProjectElement& root, std::string& why,
                     bool withPrerequisites) {
    const platform::Result<void> written = platform::ReplaceFileAtomically(
        path, withPrerequisites ? ElementText(root) : ProjectText(root));
    why = written.Why();
    return static_cast<bool>(written);
}
