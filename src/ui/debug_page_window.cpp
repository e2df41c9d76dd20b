#include "ui/debug_page_window.h"

namespace ui {

namespace {

// A panel made in the frame, covering it.
void CreatePanel(toolkit::TemplateDialog& panel, HWND frame) {
    if (!panel.CreateChild(frame)) {
        return;
    }
    RECT area{};
    GetClientRect(frame, &area);
    // CreateChild has already shown the panel; it is hidden again until ShowPanel chooses. A
    // client area starts at 0, 0, so right and bottom are its size.
    SetWindowPos(panel.Window(), nullptr, 0, 0, area.right, area.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
}

}  // namespace

DebugPageWindow::DebugPageWindow(CDebugPage& page, const toolkit::WindowExtensions& extensions)
    : page_(page),
      hardware_(page.Hardware(), CHardwarePanel::kTemplate, extensions),
      simulator_(page.Simulator(), CSimulatorPanel::kTemplate, extensions) {}

void DebugPageWindow::OnCreated(HWND dialog) {
    HWND frame = GetDlgItem(dialog, CDebugPage::kFrame);
    if (frame == nullptr) {
        return;
    }
    CreatePanel(hardware_, frame);
    CreatePanel(simulator_, frame);
    page_.SetPanelDisplay(this);
    ShowPanel(page_.ShownPanel());
}

void DebugPageWindow::OnDestroying(HWND) {
    page_.SetPanelDisplay(nullptr);
    hardware_.Destroy();
    simulator_.Destroy();
    // The panels' windows are gone; their logic lives on with the page.
    page_.Hardware().Attach(nullptr);
    page_.Simulator().Attach(nullptr);
}

void DebugPageWindow::ShowPanel(int debugType) {
    // A type other than kHardwareType shows the simulator panel.
    const bool hardware = debugType == CDebugPage::kHardwareType;
    if (hardware_.Window() != nullptr) {
        ShowWindow(hardware_.Window(), hardware ? SW_SHOW : SW_HIDE);
    }
    if (simulator_.Window() != nullptr) {
        ShowWindow(simulator_.Window(), hardware ? SW_HIDE : SW_SHOW);
    }
}

}  // namespace ui
