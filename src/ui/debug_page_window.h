// The debug page in its window (the extension of template 1024): the two panels as child dialogs
// of the frame 1127, made when the page is, and shown or hidden as the page says.
#pragma once

#include "settings/debug_page.h"
#include "toolkit/template_dialog.h"
#include "toolkit/window_extension.h"

namespace ui {

class DebugPageWindow final : public toolkit::WindowExtension, public DebugPanelDisplay {
public:
    // The panels are made with extensions, which must outlive them.
    DebugPageWindow(CDebugPage& page, const toolkit::WindowExtensions& extensions);

    void OnCreated(HWND dialog) override;
    void OnDestroying(HWND dialog) override;
    void ShowPanel(int debugType) override;

private:
    CDebugPage& page_;
    toolkit::TemplateDialog hardware_;
    toolkit::TemplateDialog simulator_;
};

}  // namespace ui
