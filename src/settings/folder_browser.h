// CFolderBrowser: the shell's folder selection dialog, from the desktop down, with a status line
// that shows the selected folder's path.
#pragma once

#include <string>

#include "platform/platform.h"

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
