#include "ui/storage_list_window.h"

#include <algorithm>
#include <vector>

#include "toolkit/popup_menu.h"
#include "toolkit/window_controls.h"

namespace ui {

void StorageListWindow::OnCreated(HWND dialog) {
    list_ = toolkit::ListView(GetDlgItem(dialog, CSimulatorPanel::kStorageList));
    if (list_.Window() == nullptr) {
        return;
    }
    list_.AddExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (const CStorageListCtrl::ColumnHeading& column : CStorageListCtrl::kColumns) {
        list_.AddColumn(column.title, column.width);
    }
    listSubclass_.Attach(list_.Window(), [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnListMessage(message, wParam, lParam) ? 0
                                                      : listSubclass_.Next(message, wParam, lParam);
    });
    panel_.SetStorageDisplay(this);
    RowsChanged();
}

void StorageListWindow::OnDestroying(HWND) {
    panel_.SetStorageDisplay(nullptr);
    editing_ = Editing::None;
    listSubclass_.Detach();
}

void StorageListWindow::RowsChanged() {
    if (list_.Window() == nullptr) {
        return;
    }
    const CStorageListCtrl& storage = panel_.Storage();
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < storage.RowCount(); ++row) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int column = 0; column < CStorageListCtrl::kColumnCount; ++column) {
            cells.push_back(storage.CellText(row, column));
        }
    }
    list_.SetRows(rows);
    list_.Select(storage.CurrentRow());
}

bool StorageListWindow::OnMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                  INT_PTR& result) {
    if (list_.Window() == nullptr) {
        return false;
    }
    if (message == WM_NOTIFY) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == list_.Window()) {
            OnNotify(header);
            result = 0;
            return true;
        }
    } else if (message == WM_CONTEXTMENU && reinterpret_cast<HWND>(wParam) == list_.Window()) {
        ShowMenu(lParam);
        result = TRUE;
        return true;
    }
    return false;
}

void StorageListWindow::OnNotify(const NMHDR& header) {
    switch (header.code) {
        case NM_CLICK: {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            const toolkit::ListView::Cell cell = list_.CellAt(click.ptAction);
            panel_.SelectStorageCell(cell.row, cell.column);
            break;
        }
        case NM_DBLCLK: {
            const auto& click = reinterpret_cast<const NMITEMACTIVATE&>(header);
            const toolkit::ListView::Cell cell = list_.CellAt(click.ptAction);
            // A negative row means that the double click hit no row: it adds one instead of
            // editing.
            if (cell.row < 0) {
                panel_.AddStorage();
            } else {
                BeginEdit(cell.row, cell.column);
            }
            break;
        }
        case LVN_KEYDOWN:
            if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE) {
                panel_.DeleteStorage();
            }
            break;
        default:
            break;
    }
}

void StorageListWindow::ShowMenu(LPARAM screenPoint) {
    POINT screen{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    // WM_CONTEXTMENU carries -1, -1 when it comes from the keyboard. GET_X_LPARAM and GET_Y_LPARAM
    // keep the sign; LOWORD would give 65535.
    const bool keyboard = screen.x == -1 && screen.y == -1;
    if (keyboard) {
        // From the keyboard: below the current cell, or at the list's corner.
        const CStorageListCtrl& storage = panel_.Storage();
        RECT cell = list_.CellRect(storage.CurrentRow(), std::max(storage.CurrentColumn(), 0));
        screen = {cell.left, cell.bottom};
        ClientToScreen(list_.Window(), &screen);
    } else {
        POINT client = screen;
        ScreenToClient(list_.Window(), &client);
        const toolkit::ListView::Cell cell = list_.CellAt(client);
        // The cell under the pointer is passed on before the menu is built, so that CanDelete and
        // DeleteStorage below follow this click and not an earlier one.
        panel_.SelectStorageCell(cell.row, cell.column);
        list_.Select(cell.row);
    }
    std::vector<int> disabled;
    if (!panel_.Storage().CanDelete()) {
        disabled.push_back(CSimulatorPanel::kDeleteCommand);
    }
    const int command = toolkit::ChooseFromPopupMenu(list_.Window(), CSimulatorPanel::kStorageMenu,
                                                     screen, disabled);
    if (command == CSimulatorPanel::kAddCommand) {
        panel_.AddStorage();
    } else if (command == CSimulatorPanel::kDeleteCommand) {
        panel_.DeleteStorage();
    }
}

void StorageListWindow::BeginEdit(int row, int column) {
    const CStorageListCtrl::Editor editor = panel_.EditStorageCell(row, column);
    const RECT cell = list_.CellRect(row, column);
    HWND list = list_.Window();
    switch (editor.kind) {
        case CStorageListCtrl::Editor::Kind::Text:
            if (edit_ == nullptr) {
                edit_ =
                    // A Unicode window: what the code page lacks is refused, not best fitted.
                    CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, 0, 0,
                                    0, 0, list,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                                    GetModuleHandleA(nullptr), nullptr);
                SendMessageA(edit_, WM_SETFONT, SendMessageA(list, WM_GETFONT, 0, 0), FALSE);
                SendMessageA(edit_, EM_LIMITTEXT, kMaxEditText, 0);
            }
            SetWindowTextA(edit_, editor.text.c_str());
            SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left,
                         cell.bottom - cell.top, SWP_SHOWWINDOW);
            editing_ = Editing::Text;
            SetFocus(edit_);
            SendMessageA(edit_, EM_SETSEL, 0, -1);
            break;
        case CStorageListCtrl::Editor::Kind::Choice:
            combo_.Create(list, kComboId);
            combo_.Fill(editor.choices, editor.choice);
            editing_ = Editing::Choice;
            combo_.ShowOver(cell);
            break;
        case CStorageListCtrl::Editor::Kind::File:
        case CStorageListCtrl::Editor::Kind::None:
            break;
    }
}

void StorageListWindow::Commit() {
    if (editing_ == Editing::None) {
        return;
    }
    const bool text = editing_ == Editing::Text;
    const std::vector<std::uint32_t> refused =
        text ? toolkit::RemoveUnstorableText(edit_) : std::vector<std::uint32_t>();
    const std::string value = text ? toolkit::WindowText(edit_) : combo_.Text();
    // Hidden, not destroyed: the editor is still inside its own notification.
    editing_ = Editing::None;
    if (edit_ != nullptr) {
        ShowWindow(edit_, SW_HIDE);
    }
    combo_.Hide();
    // The cell edited: a message box that refuses the text lets a click on another cell make
    // that one current meanwhile.
    const int row = panel_.Storage().CurrentRow();
    const int column = panel_.Storage().CurrentColumn();
    const bool committed = panel_.CommitStorageCell(value);
    toolkit::ShowUnstorableTextMessage(refused, edit_ != nullptr ? GetParent(edit_) : nullptr);
    if (!committed && text) {
        EditAgain(value, row, column);
    }
}

void StorageListWindow::EditAgain(const std::string& text, int row, int column) {
    if (edit_ == nullptr || row < 0) {
        return;
    }
    const RECT cell = list_.CellRect(row, column);
    SetWindowTextA(edit_, text.c_str());
    SetWindowPos(edit_, HWND_TOP, cell.left, cell.top, cell.right - cell.left,
                 cell.bottom - cell.top, SWP_SHOWWINDOW);
    editing_ = Editing::Text;
    // The click that took the focus away makes its own cell current after this: the refused
    // cell is made current again with the focus.
    panel_.SelectStorageCell(row, column);
    PostMessageA(list_.Window(), kFocusEditMessage, static_cast<WPARAM>(row),
                 static_cast<LPARAM>(column));
}

bool StorageListWindow::OnListMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const HWND from = reinterpret_cast<HWND>(lParam);
            const UINT code = HIWORD(wParam);
            if (from == edit_ && edit_ != nullptr) {
                if (code == EN_KILLFOCUS && editing_ == Editing::Text) {
                    Commit();
                }
                return true;
            }
            if (from == combo_.Window() && from != nullptr) {
                if (code == CBN_KILLFOCUS && editing_ == Editing::Choice) {
                    Commit();
                } else if (code == CBN_SELENDOK && GetFocus() == from) {
                    // An entry chosen: done with the cell.
                    SetFocus(list_.Window());
                }
                return true;
            }
            return false;
        }
        case kFocusEditMessage:
            if (editing_ == Editing::Text && edit_ != nullptr) {
                panel_.SelectStorageCell(static_cast<int>(wParam), static_cast<int>(lParam));
                SetFocus(edit_);
                SendMessageA(edit_, EM_SETSEL, 0, -1);
            }
            return true;
        case WM_VSCROLL:
        case WM_HSCROLL:
        case WM_MOUSEWHEEL:
            // The editor would stay where the cell was.
            if (editing_ != Editing::None) {
                SetFocus(list_.Window());
            }
            return false;
        default:
            return false;
    }
}

}  // namespace ui
