#include "settings/path_list_box.h"

#include "config/host_services.h"
#include "config/value_checks.h"
#include "platform/path_parts.h"
#include "settings/folder_browser.h"
#include "settings/path_forms.h"
#include "settings/value_messages.h"

void CPathListBox::OnBrowse(int) {
    const std::string projectFolder(platform::FolderOf(projectFile_));
    if (browse_ == Browse::Folders) {
        CFolderBrowser browser(owner_, kFolderTitle);
        // A browser closed without a choice leaves the editor text alone; for files, an empty
        // result simply skips the loop below.
        if (browser.Run(projectFolder)) {
            PutEditorText(MakeRelativePath(browser.Path(), projectFile_));
        }
        return;
    }
    platform::DialogRequest request;
    request.kind = platform::DialogRequest::Kind::OpenFile;
    request.owner = owner_;
    request.filter = kFileFilter;
    request.initialPath = projectFolder;
    request.multiSelect = true;
    request.hideReadOnly = true;
    const std::vector<std::string> files = platform::ChooseFiles(request);
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string relative = MakeRelativePath(files[i], projectFile_);
        // Only the first file can use the open editor, so the others are appended as items of
        // their own.
        if (i == 0) {
            PutEditorText(std::move(relative));
        } else {
            AppendItem(std::move(relative));
        }
    }
}

int CPathListBox::OnEndEdit(int, bool cancelled) {
    if (cancelled) {
        return 0;
    }
    const std::string refused = value_check::PathRefusals(EditorText());
    if (refused.empty()) {
        return 1;
    }
    platform::ShowMessageBox(owner_, PathRefusal("路径\"" + EditorText() + "\"", refused),
                             kMessageCaption, platform::kMbOk);
    return 0;
}
