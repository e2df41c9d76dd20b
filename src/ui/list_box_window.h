// The window of a CListBoxEx: an owner-drawn list box whose keys, clicks and in-place editor go
// to the model, and which shows the model's changes: the editor and its browse button over the
// item being edited, and the comctl32 drag-list protocol for moving an item with the mouse.
#pragma once

#include "settings/list_box_ex.h"
#include "toolkit/win32.h"
#include "toolkit/window_subclass.h"
#include "ui/in_place_controls.h"

namespace ui {

class ListBoxExWindow final : public ListBoxView {
public:
    // The ids of the in-place controls among the list's children.
    static constexpr int kEditorId = 100;
    static constexpr int kButtonId = 101;

    // Takes over list (a single-selection, owner-drawn list box with strings) for model.
    ListBoxExWindow(CListBoxEx& model, HWND list);
    ~ListBoxExWindow() override;
    ListBoxExWindow(const ListBoxExWindow&) = delete;
    ListBoxExWindow& operator=(const ListBoxExWindow&) = delete;

    HWND List() const { return list_; }
    const CInPlaceEdit& Editor() const { return editor_; }
    const CInPlaceButton& BrowseButton() const { return button_; }

    // A message of the list's parent that concerns the list: its drawing (WM_DRAWITEM,
    // WM_MEASUREITEM) and the drag-list notifications. True when handled, with result.
    bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    void ItemsChanged() override;
    void SelectionChanged() override;
    void EditorOpened() override;
    void EditorTextPut() override;
    void EditorClosed() override;

private:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The item under a point of the list's client area; -1 below the items.
    int ItemAt(POINT point) const;
    int ItemHeight() const;
    // Where the editor and its button go over the item being edited.
    InPlaceEditorPlace EditorPlace() const;
    void PlaceEditor();
    void DrawItem(const DRAWITEMSTRUCT& item);
    LRESULT OnDragList(const DRAGLISTINFO& info);
    // The insertion mark for a drop on item (none for -1), drawn and taken away by inverting.
    void InvertMark(int item);
    void ShowMark(int item);

    CListBoxEx& model_;
    HWND list_;
    toolkit::WindowSubclass subclass_;
    CInPlaceEdit editor_;
    CInPlaceButton button_;
    UINT dragListMessage_ = 0;
    int dragged_ = -1;
    int mark_ = -1;
};

}  // namespace ui
