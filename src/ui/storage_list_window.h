// The simulator panel's memory list in its window (the extension of template 1039): the report
// view 1050 with the rows of the panel's CStorageListCtrl, the in-place editors of its cells (a
// one-line edit and a CSpCombo, made on demand as children of the list), and the ADD / DELETE
// context menu. An editor commits its text when it loses the focus; a start or size that the
// panel refuses is shown again in the edit, selected, with the focus.
#pragma once

#include "settings/simulator_panel.h"
#include "toolkit/list_view.h"
#include "toolkit/window_extension.h"
#include "toolkit/window_subclass.h"
#include "ui/sp_combo.h"

namespace ui {

class StorageListWindow final : public toolkit::WindowExtension, public RowsDisplay {
public:
    // The ids of the in-place editors.
    static constexpr int kEditId = 1;
    static constexpr int kComboId = 2;
    static constexpr int kMaxEditText = 1024;
    // Posted to the list: the edit that shows a refused text gets the focus.
    static constexpr UINT kFocusEditMessage = WM_APP + 31;

    explicit StorageListWindow(CSimulatorPanel& panel) : panel_(panel) {}

    void OnCreated(HWND dialog) override;
    bool OnMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                   INT_PTR& result) override;
    void OnDestroying(HWND dialog) override;
    void RowsChanged() override;

private:
    enum class Editing { None, Text, Choice };

    bool OnListMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnNotify(const NMHDR& header);
    void BeginEdit(int row, int column);
    void Commit();
    // The edit over the cell again, showing text, and the cell current; the focus comes once
    // the edit's own focus change is over.
    void EditAgain(const std::string& text, int row, int column);
    void ShowMenu(LPARAM screenPoint);

    CSimulatorPanel& panel_;
    toolkit::ListView list_;
    toolkit::WindowSubclass listSubclass_;
    HWND edit_ = nullptr;
    CSpCombo combo_;
    Editing editing_ = Editing::None;
};

}  // namespace ui
