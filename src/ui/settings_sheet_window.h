// The settings sheet's window: its pages' windows, the default-values button, the embossed label
// in the band of the OK button, and the Enter and Escape keys kept from confirming or closing it.
#pragma once

#include <memory>
#include <vector>

#include "settings/settings_session.h"
#include "toolkit/property_sheet_window.h"
#include "toolkit/window_extension.h"

namespace ui {

class SettingsSheetWindow final : public toolkit::PropertySheetWindow {
public:
    // The pages' windows are made with extensions, which must outlive the sheet's window.
    SettingsSheetWindow(CVexaGccSettingDlg& sheet, const toolkit::WindowExtensions& extensions);
    ~SettingsSheetWindow() override;

    // Shows the sheet modally over owner; IDOK or IDCANCEL.
    int Run(HWND owner);

protected:
    void OnCreated() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnPainted() override;
    bool PreTranslate(const MSG& message) override;

private:
    CVexaGccSettingDlg& sheet_;
    std::vector<std::unique_ptr<toolkit::PageWindow>> pages_;
    HFONT labelFont_ = nullptr;
};

// The sheet's windows for the settings command: while the sheet is shown, its session shows the
// dialogs that the pages open in windows too.
class SettingsSheetWindows final : public SheetWindows {
public:
    SettingsSheetWindows();
    int Run(CVexaGccSettingDlg& sheet) override;

private:
    toolkit::WindowExtensions extensions_;
};

}  // namespace ui
