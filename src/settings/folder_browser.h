// The "选择…" buttons of the output and listing pages: the shell's folder browser, starting at a
// folder of the project.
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
