#include "settings/folder_browser.h"

bool CFolderBrowser::Run(const std::string& initialFolder) {
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::BrowseFolder;
    request.owner = owner_;
    request.title = title_;
    request.initialPath = initialFolder;
    std::optional<std::string> chosen = platform::ChooseFolder(request);
    if (!chosen || chosen->empty()) {
        return false;
    }
    path_ = *chosen;
    return true;
}
