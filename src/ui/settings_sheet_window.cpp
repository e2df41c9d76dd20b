#include "ui/settings_sheet_window.h"

#include <utility>

#include "settings/settings_changed.h"
#include "toolkit/template_dialog.h"
#include "toolkit/window_controls.h"
#include "ui/window_extensions.h"

namespace ui {

namespace {

constexpr const char* kDefaultValuesText = "默认值(&V)";
constexpr const char* kLabelText = "GCC for Vexa";

// An owner for the sheet: the host's window when it is one the user sees.
HWND OwnerWindow(void* hostWindow) {
    HWND owner = static_cast<HWND>(hostWindow);
    return owner != nullptr && IsWindow(owner) && IsWindowVisible(owner) ? owner : nullptr;
}

}  // namespace

SettingsSheetWindow::SettingsSheetWindow(CVexaGccSettingDlg& sheet,
                                         const toolkit::WindowExtensions& extensions)
    : sheet_(sheet) {
    for (std::size_t i = 0; i < sheet.Pages().size(); ++i) {
        pages_.push_back(std::make_unique<toolkit::PageWindow>(*sheet.Pages()[i],
                                                               sheet.TabTexts()[i], extensions));
    }
}

SettingsSheetWindow::~SettingsSheetWindow() {
    if (labelFont_ != nullptr) {
        DeleteObject(labelFont_);
    }
}

int SettingsSheetWindow::Run(HWND owner) {
    // Plain pointers for the length of the call; pages_ keeps the ownership and outlives the modal
    // run.
    std::vector<toolkit::PageWindow*> pages;
    for (const auto& page : pages_) {
        pages.push_back(page.get());
    }
    return RunModal(owner, sheet_.Title(), pages, sheet_.StartPage());
}

void SettingsSheetWindow::OnCreated() {
    HWND sheet = Window();
    SetWindowTextA(sheet, sheet_.Title().c_str());
    HWND ok = GetDlgItem(sheet, IDOK);
    if (ok != nullptr) {
        const RECT okRect = toolkit::RectIn(sheet, ok);
        HWND button = CreateWindowExA(
            0, "BUTTON", kDefaultValuesText, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
            CVexaGccSettingDlg::kDefaultValuesLeft, okRect.top, okRect.right - okRect.left,
            okRect.bottom - okRect.top, sheet,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(CVexaGccSettingDlg::kDefaultValuesButton)),
            GetModuleHandleA(nullptr), nullptr);
        SendMessageA(button, WM_SETFONT, SendMessageA(sheet, WM_GETFONT, 0, 0), TRUE);
        // In the tab order after the sheet's own buttons.
        SetWindowPos(button, GetDlgItem(sheet, IDHELP) != nullptr ? GetDlgItem(sheet, IDHELP) : ok,
                     0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    labelFont_ =
        CreateFontA(24, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
}

bool SettingsSheetWindow::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    if (message == kSettingsAppliedMessage) {
        sheet_.OnSettingsApplied();
        result = 0;
        return true;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == CVexaGccSettingDlg::kDefaultValuesButton &&
        HIWORD(wParam) == BN_CLICKED) {
        sheet_.OnDefaultValues(ActivePage());
        result = 0;
        return true;
    }
    return false;
}

void SettingsSheetWindow::OnPainted() {
    HWND sheet = Window();
    HWND tab = PropSheet_GetTabControl(sheet);
    HWND ok = GetDlgItem(sheet, IDOK);
    if (tab == nullptr || ok == nullptr || labelFont_ == nullptr) {
        return;
    }
    const RECT tabRect = toolkit::RectIn(sheet, tab);
    const RECT okRect = toolkit::RectIn(sheet, ok);
    RECT band{tabRect.left, okRect.top, okRect.left, okRect.bottom};
    HDC dc = GetDC(sheet);
    HGDIOBJ oldFont = SelectObject(dc, labelFont_);
    SetBkMode(dc, TRANSPARENT);
    constexpr UINT kFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    // Embossed: the highlight one pixel down and right, the shadow in place.
    RECT lit = band;
    OffsetRect(&lit, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextA(dc, kLabelText, -1, &lit, kFormat);
    SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
    DrawTextA(dc, kLabelText, -1, &band, kFormat);
    SelectObject(dc, oldFont);
    ReleaseDC(sheet, dc);
}

bool SettingsSheetWindow::PreTranslate(const MSG& message) {
    if (message.message != WM_KEYDOWN ||
        (message.wParam != VK_RETURN && message.wParam != VK_ESCAPE)) {
        return false;
    }
    HWND sheet = Window();
    // IsChild reaches nested windows too, so controls inside the pages count, but it is false for
    // the sheet itself, hence the separate comparison.
    return message.hwnd == sheet || IsChild(sheet, message.hwnd);
}

SettingsSheetWindows::SettingsSheetWindows() : extensions_(SettingsWindowExtensions()) {}

int SettingsSheetWindows::Run(CVexaGccSettingDlg& sheet) {
    ModalDialogRunner before =
        std::exchange(sheet.Session().modalDialogs, toolkit::ModalDialogsInWindows(extensions_));
    SettingsSheetWindow window(sheet, extensions_);
    const int result = window.Run(OwnerWindow(sheet.HostWindow()));
    sheet.Session().modalDialogs = std::move(before);
    return result;
}

}  // namespace ui
