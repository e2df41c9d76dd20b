// A fresh folder below the system's temporary folder for one test, removed with its contents
// when the test ends.
#pragma once

#include <string>

#include "support/test_files.h"

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // The folder, host form, without a final separator.
    const std::string& Path() const { return path_; }
    // A path inside the folder: Path() + "\" + name.
    std::string Inside(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};
