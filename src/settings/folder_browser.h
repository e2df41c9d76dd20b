// The shell's folder browser: for the "选择…" buttons of the output and listing pages, starting at
// a folder of the project.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

// Shows the folder browser over owner, starting at current (a folder beginning with "." lies below
// the project folder; one that does not exist starts the browser in the project folder). The
// chosen folder relative to the project folder (MakeRelativePath); none when cancelled.
std::optional<std::string> ChooseProjectFolder(platform::WindowHandle owner,
                                               std::string_view current,
                                               std::string_view projectFile);

// CFolderBrowser: the shell's folder selection dialog, from the desktop down, with a status line
// that shows the selected folder's path (the path list editor's browse button).
class CFolderBrowser {
public:
    CFolderBrowser(platform::WindowHandle owner, std::string title)
        : owner_(owner), title_(std::move(title)) {}

    // Shows the dialog with initialFolder selected (none when empty); true when the user chose a
    // folder of the file system, whose path Path() then gives.
    bool Run(const std::string& initialFolder);
    const std::string& Path() const { return path_; }

private:
    platform::WindowHandle owner_;
    std::string title_;
    std::string path_;
};
