// CPathListBox: the list of the path list editor, whose browse button looks for folders or files.
#pragma once

#include <string>

#include "platform/platform.h"
#include "settings/list_box_ex.h"

class CPathListBox final : public CListBoxEx {
public:
    enum class Browse { Folders, Files };
    // What the file browser offers.
    static constexpr const char* kFileFilter = "All Files (*.*)|*.*|";
    static constexpr const char* kFolderTitle = "Please Select the Floder:";

    // Paths are made relative to the folder of projectFile.
    explicit CPathListBox(std::string projectFile) : projectFile_(std::move(projectFile)) {}

    void SetBrowse(Browse browse) { browse_ = browse; }
    Browse BrowseMode() const { return browse_; }
    // The window that owns the browsers.
    void SetOwner(platform::WindowHandle owner) { owner_ = owner; }

    // Folders: the chosen folder goes into the editor. Files: the first chosen file goes into the
    // editor and every further one becomes a new item at the end. Both start in the project
    // folder and give paths relative to it.
    void OnBrowse(int index) override;
    // A typed path that no path may be (one with ">") is refused with a message: the item stays
    // as it was.
    int OnEndEdit(int index, bool cancelled) override;

private:
    std::string projectFile_;
    Browse browse_ = Browse::Files;
    platform::WindowHandle owner_ = nullptr;
};
