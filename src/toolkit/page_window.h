// A settings page as a page of a comctl32 property sheet: its dialog from the template the logic
// names, and the sheet's notifications turned into the page protocol of the logic (activation,
// leaving, apply), its controls' notifications into the logic's handlers.
#pragma once

#include <string>

#include "settings/property_page.h"
#include "toolkit/dialog_host.h"
#include "toolkit/page_scroller.h"
#include "toolkit/win32.h"

namespace toolkit {

class PageWindow final : public PageSite {
public:
    // tabText replaces the template's caption on the page's tab; the window extension comes from
    // extensions, which must outlive the page's window.
    PageWindow(CVexaPropertyPage& logic, std::string tabText, const WindowExtensions& extensions);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    // What the sheet is created from; the page must outlive the sheet.
    PROPSHEETPAGEA Description(HINSTANCE module);
    // The page's window once the sheet created it, else null.
    HWND Window() const { return host_.Window(); }
    CVexaPropertyPage& Logic() { return logic_; }
    // The sheet was made lower than its pages: the page fits what is left, and scrolls.
    void FitToSheet() { scroller_.FitToSheet(); }
    // The focus moved to focus: in view, when it is on this page.
    void ShowFocused(HWND focus) { scroller_.ShowFocused(focus); }

    Controls& DialogControls() override { return host_.DialogControls(); }
    platform::WindowHandle DialogWindow() override { return host_.Window(); }
    void EndDialog(int) override {}
    void SetPageModified() override;
    void SendSettingsApplied() override;

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Notify(const NMHDR& header);
    void Reply(LONG_PTR result);

    CVexaPropertyPage& logic_;
    std::string tabText_;
    DialogHost host_;
    PageScroller scroller_;
};

}  // namespace toolkit
