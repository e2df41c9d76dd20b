// A comctl32 property sheet run modally by a message loop of its own, so that messages can be
// looked at before they reach their windows, with the sheet's window subclassed for the messages
// a derived class handles.
#pragma once

#include <string>
#include <vector>

#include "toolkit/page_window.h"
#include "toolkit/win32.h"
#include "toolkit/window_subclass.h"

namespace toolkit {

class PropertySheetWindow {
public:
    PropertySheetWindow() = default;
    virtual ~PropertySheetWindow() = default;
    PropertySheetWindow(const PropertySheetWindow&) = delete;
    PropertySheetWindow& operator=(const PropertySheetWindow&) = delete;

    // Shows the pages with the title, startPage active, owned by owner (disabled meanwhile, when
    // given), and returns IDOK when the sheet was confirmed, IDCANCEL otherwise; -1 when it could
    // not be created.
    int RunModal(HWND owner, const std::string& title, const std::vector<PageWindow*>& pages,
                 int startPage);

    HWND Window() const { return window_; }
    // The index of the page shown, -1 when none.
    int ActivePage() const;

protected:
    // The sheet's window exists and shows its first page.
    virtual void OnCreated() {}
    // A message of the sheet's window before the sheet's own handling; true when handled, with
    // result as the message's result.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // After the sheet has painted itself.
    virtual void OnPainted() {}
    // A message about to go to its window; true swallows it.
    virtual bool PreTranslate(const MSG& message);

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void RunLoop();

    HWND window_ = nullptr;
    std::vector<PageWindow*> pages_;
    WindowSubclass subclass_;
    int result_ = IDCANCEL;
};

}  // namespace toolkit
