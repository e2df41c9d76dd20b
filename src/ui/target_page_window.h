// The target page in its window (the extension of template 1041): the region edits take at most
// ten characters.
#pragma once

#include "settings/target_page.h"
#include "toolkit/window_extension.h"

namespace ui {

class TargetPageWindow final : public toolkit::WindowExtension {
public:
    explicit TargetPageWindow(CTargetPage& page) { (void)page; }

    void OnCreated(HWND dialog) override;
};

}  // namespace ui
