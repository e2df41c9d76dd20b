#include "project_file.h"

#include "platform/platform.h"
#include "project_json.h"

ProjectElement* LoadProjectFile(const std::string& path, const std::string& shown,
                                std::string& error) {
    std::string text;
    if (!platform::ReadWholeFile(path, text)) {
        error = shown + ": cannot read the project file";
        return nullptr;
    }
    std::variant<ProjectElement*, ProjectTextError> read = ReadProjectText(text);
    if (const auto* fault = std::get_if<ProjectTextError>(&read)) {
        error = shown + ":" + std::to_string(fault->line) + ": " + fault->message;
        return nullptr;
    }
    return std::get<ProjectElement*>(read);
}

bool SaveProjectFile(const std::string& path, const ProjectElement& root) {
    return platform::ReplaceFileAtomically(path, ProjectText(root));
}
