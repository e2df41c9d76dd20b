// The tools' diagnostics as GCC prints them, for editors on this machine: the IDE's form
// "src\main.c(12):5: error: ..." becomes "src/main.c:12:5: error: ...", the path in this
// machine's spelling and relative to the folder where lodestar started when it lies below it, so
// that Vim's quickfix, Emacs' compilation mode and VS Code's $gcc problem matcher find the file.
// Optionally with GCC's colours. Other lines stay as they are.
#pragma once

#include <string>
#include <string_view>

struct DiagnosticsForm {
    std::string projectFolder;  // host form: what the tools' relative paths are relative to
    std::string startFolder;    // host form
    bool colour = false;
};

std::string InGccForm(std::string_view text, const DiagnosticsForm& form);
