// CListBoxEx without its window: a list whose items are edited in place, reordered and deleted.
// It holds the items, the current item and the one being edited with the editor's text, and does
// what the keys, the mouse, the in-place editor's reports and the button bar ask for. The window
// (src/ui) shows it through a ListBoxView and passes the user's actions on.
#pragma once

#include <string>
#include <vector>

// What the in-place editor and its browse button report to the list (the "ipc_CtrlMsg" record
// without its windows).
struct InPlaceNotification {
    enum Code {
        kKey = 1,            // a key: Enter or Escape
        kBrowseClicked = 2,  // the browse button was clicked
        kFocusLeft = 3,      // the control lost the focus
    };
    int code = kKey;
    int key = 0;                 // kKey: the virtual-key code
    bool focusToEditor = false;  // kFocusLeft: the focus went to the editor or its button
};

// Who shows the list: told after each change of the model.
class ListBoxView {
public:
    virtual ~ListBoxView() = default;
    // The items changed (and with them, perhaps, the current one).
    virtual void ItemsChanged() = 0;
    // Only the current item changed.
    virtual void SelectionChanged() = 0;
    // Editing began: the editor shows EditorText() over EditedIndex() and takes the focus.
    virtual void EditorOpened() = 0;
    // The model put a new text into the open editor.
    virtual void EditorTextPut() = 0;
    // Editing ended: the editor is hidden and the list has the focus.
    virtual void EditorClosed() = 0;
};

// A rectangle in the list's client coordinates.
struct ListRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const ListRect&, const ListRect&) = default;
};

// Where the editor and its browse button go over an item: the editor covers the item narrowed by
// 5 pixels at the left and at the right (30 at the right with the button) and grown by 2 at the
// top and the bottom; the button takes the 25 pixels after it, as high as the editor.
struct InPlaceEditorPlace {
    ListRect editor;
    ListRect button;
};
InPlaceEditorPlace PlaceInPlaceEditor(const ListRect& item, bool withButton);

class CListBoxEx {
public:
    // The editor style that shows the browse button beside the editor (the default).
    static constexpr unsigned kBrowseButtonStyle = 0x4000;
    // The keys the list and the editor act on (the system's virtual-key codes).
    static constexpr int kKeyReturn = 0x0D;
    static constexpr int kKeyEscape = 0x1B;
    static constexpr int kKeyLeft = 0x25;
    static constexpr int kKeyUp = 0x26;
    static constexpr int kKeyRight = 0x27;
    static constexpr int kKeyDown = 0x28;
    static constexpr int kKeyDelete = 0x2E;
    static constexpr int kKeyF2 = 0x71;
    // The button bar's buttons, in the order of its images.
    enum BarButton { kNew = 0, kDelete = 1, kMoveUp = 2, kMoveDown = 3 };

    CListBoxEx() = default;
    virtual ~CListBoxEx() = default;
    CListBoxEx(const CListBoxEx&) = delete;
    CListBoxEx& operator=(const CListBoxEx&) = delete;

    void SetView(ListBoxView* view) { view_ = view; }

    // The items. Setting them ends an edit without taking its text.
    void SetItems(const std::vector<std::string>& texts);
    void AppendItem(std::string text);
    const std::vector<std::string>& Texts() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // -1 for none.
    int CurrentIndex() const { return current_; }
    int EditedIndex() const { return edited_; }
    bool Editing() const { return edited_ >= 0; }

    // The open editor's text: as the user types it, or as the program puts it there.
    const std::string& EditorText() const { return editorText_; }
    void SetEditorText(std::string text) { editorText_ = std::move(text); }
    void PutEditorText(std::string text);

    void SetEditorStyle(unsigned style) { editorStyle_ = style; }
    unsigned EditorStyle() const { return editorStyle_; }
    bool ShowsBrowseButton() const { return (editorStyle_ & kBrowseButtonStyle) != 0; }

    bool allowEdit = true;
    bool allowDrag = true;

    // Begins editing item index (-1: the current item; beyond the last: a new empty item at the
    // end). Nothing while an edit is open or editing is not allowed; false then.
    bool BeginEdit(int index);
    // Ends the open edit. Taken (not cancelled): an empty text deletes the item, any other
    // replaces its text and selects it. Cancelled: the item stays as it was, and an item that
    // this edit made (New) goes again.
    void EndEdit(bool cancelled);
    // Ends an open edit as Enter does; false when that deleted the item.
    bool CommitEdit();

    // Makes index the current item, ending an open edit first as Enter does.
    void Select(int index);
    // The current item changes place with its neighbour and stays current; nothing at either
    // end. An open edit is ended as Enter does first.
    bool MoveUp();
    bool MoveDown();
    // Takes item from and puts it at index to (a drop after dragging); nothing while editing.
    bool MoveItem(int from, int to);
    bool DeleteCurrent();
    // Whether a drag may start: dragging allowed and no edit open.
    bool CanStartDrag() const { return allowDrag && !Editing(); }

    // The user's actions on the list's window.
    // A key pressed in the list (alt: with the Alt key): F2 edits the current item, Delete
    // deletes it, Alt with Left or Up moves it up, with Right or Down down. True when handled.
    bool OnKey(int key, bool alt);
    // A double-click on item index (-1 below the items).
    void OnDoubleClick(int index);
    // A report of the in-place editor or its button; true when the editor is to be hidden.
    bool OnNotification(const InPlaceNotification& notification);
    // A button of the bar: New ends an open edit and edits a new item at the end; Delete deletes
    // the selected item (the edited one while editing); Move Up and Move Down move it.
    void OnBarCommand(int button);

    // Whether item index may be edited.
    virtual bool CanEdit(int index);
    // An edit of item index ends; a result above 0 takes the editor's text.
    virtual int OnEndEdit(int index, bool cancelled);
    // The browse button was pressed while item index is being edited.
    virtual void OnBrowse(int index);

private:
    // The open edit ends without touching the items: no item is edited and the view hides the
    // editor.
    void CloseEditor();
    void Swap(int a, int b);
    void EraseItem(int index);
    void ItemsChanged();
    void SelectionChanged();

    std::vector<std::string> items_;
    int current_ = -1;
    int edited_ = -1;
    bool editedIsNew_ = false;
    std::string editorText_;
    unsigned editorStyle_ = kBrowseButtonStyle;
    ListBoxView* view_ = nullptr;
};
