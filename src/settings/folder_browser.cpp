/*
 * Opens the shell's folder dialog in two ways: ChooseProjectFolder takes and returns folders
 * relative to the project, while CFolderBrowser passes its start folder on unchanged and keeps the
 * choice as the dialog gave it.
 */
#include "settings/folder_browser.h"

#include "platform/path_parts.h"
#include "settings/path_forms.h"

std::optional<std::string> ChooseProjectFolder(platform::WindowHandle owner,
                                               std::string_view current,
                                               std::string_view projectFile) {
    const std::string projectFolder(platform::FolderOf(projectFile));
    std::string start(current);
    if (!start.empty() && start.front() == '.') {
        // Drops the dot and the separator: with project folder C:\P, ".\Out" becomes "C:\P\Out",
        // and "." alone becomes "C:\P\".
        start = projectFolder + "\\" + (start.size() > 2 ? start.substr(2) : std::string());
    }
    if (!platform::IsFolder(start)) {
        start = projectFolder;
    }
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::BrowseFolder;
    request.owner = owner;
    request.title = "请选择目录:";
    request.initialPath = start;
    std::optional<std::string> chosen = platform::ChooseFolder(request);
    if (!chosen) {
        return std::nullopt;
    }
    return MakeRelativePath(*chosen, projectFile);
}

bool CFolderBrowser::Run(const std::string& initialFolder) {
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::BrowseFolder;
    request.owner = owner_;
    request.title = title_;
    request.initialPath = initialFolder;
    std::optional<std::string> chosen = platform::ChooseFolder(request);
    // An empty result counts as a cancel, and path_ keeps the folder of an earlier run.
    if (!chosen || chosen->empty()) {
        return false;
    }
    path_ = *chosen;
    return true;
}
