// A folder of its own under the temporary folder for each test.
#pragma once

#include <string>

#include "support/test_files.h"

namespace platform_test {

// Creates a fresh folder in host form and removes it, with everything in it, at the end.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& Path() const { return path_; }
    // A path inside the folder.
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

using ::RemoveTree;

}  // namespace platform_test
