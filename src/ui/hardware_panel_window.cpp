/*
 * Shows the hardware panel's driver rows in an owner-drawn list and passes clicks on the list back
 * to the panel. RowsChanged rebuilds all rows from the panel and hands them to list_ with the
 * marked row. It serves both the first fill and, through the display registered in OnCreated,
 * later changes.
 */
#include "ui/hardware_panel_window.h"

#include "debug/driver_kinds.h"

namespace ui {

void HardwarePanelWindow::OnCreated(HWND dialog) {
    std::vector<CSpecialListCtrl::Column> columns;
    for (const CHardwarePanel::ColumnHeading& column : CHardwarePanel::kColumns) {
        columns.push_back({column.title, column.eighths});
    }
    // The list is attached before the display is registered, as RowsChanged fills it.
    list_.Attach(GetDlgItem(dialog, CHardwarePanel::kDriverList), columns);
    panel_.SetDriverDisplay(this);
    RowsChanged();
}

void HardwarePanelWindow::OnDestroying(HWND) {
    panel_.SetDriverDisplay(nullptr);
}

void HardwarePanelWindow::RowsChanged() {
    std::vector<std::vector<std::string>> rows;
    for (const DriverEntry& entry : panel_.DriverRows()) {
        // The version column is never filled.
        rows.push_back({DriverKindName(entry.kind), entry.path, ""});
    }
    list_.Show(std::move(rows), panel_.MarkedRow());
}

bool HardwarePanelWindow::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                    INT_PTR& result) {
    // Messages can come before OnCreated has attached the list; they are left unhandled.
    if (list_.Window() == nullptr) {
        return false;
    }
    if (message == WM_DRAWITEM && wParam == CHardwarePanel::kDriverList) {
        list_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        result = TRUE;
        return true;
    }
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom != list_.Window()) {
            return false;
        }
        if (header.code == NM_CLICK || header.code == NM_DBLCLK) {
            // The cast holds for these two codes only: a list view sends them with an
            // NMITEMACTIVATE, which begins with the NMHDR.
            const int row = list_.RowAt(reinterpret_cast<const NMITEMACTIVATE&>(header).ptAction);
            if (header.code == NM_CLICK) {
                panel_.OnDriverClicked(row);
            } else {
                panel_.OnDriverDoubleClicked(row);
            }
        }
        // The list's other notifications end here too, without an action.
        result = 0;
        return true;
    }
    return false;
}

}  // namespace ui
